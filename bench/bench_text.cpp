#include "bench/bench_text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace {

struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    unsigned next(unsigned bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % bound);
    }
};

void AppendCharacter(std::string& line, Random& random) {
    const unsigned kind = random.next(100);
    if (kind < 85) { // hanzi
        line.push_back(static_cast<char>(0xB0 + random.next(0xF8 - 0xB0)));
        line.push_back(static_cast<char>(0xA1 + random.next(94)));
    } else if (kind < 93) { // punctuation and symbols of row 0xA1
        line.push_back(static_cast<char>(0xA1));
        line.push_back(static_cast<char>(0xA1 + random.next(94)));
    } else {
        line.push_back(static_cast<char>(0x20 + random.next(0x5F)));
    }
}

bool AlreadyThere(const std::string& path, long long bytes) {
    std::error_code error;
    return static_cast<long long>(std::filesystem::file_size(path, error)) == bytes && !error;
}

} // namespace

void WriteLineEnds(const std::string& path, long long bytes) {
    if (AlreadyThere(path, bytes))
        return;
    std::ofstream out(path, std::ios::binary);
    std::string block;
    for (int n = 0; n < (1 << 19); ++n)
        block += "\r\n";
    for (long long written = 0; written < bytes;) {
        const auto count = static_cast<std::streamsize>(
            std::min<long long>(static_cast<long long>(block.size()), bytes - written));
        out.write(block.data(), count);
        written += count;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteBenchText(const std::string& path, long long bytes) {
    if (AlreadyThere(path, bytes))
        return;
    std::ofstream out(path, std::ios::binary);
    Random random;
    std::string line;
    long long written = 0;
    while (written < bytes) {
        line.clear();
        for (unsigned n = 10 + random.next(291); n > 0; --n)
            AppendCharacter(line, random);
        line += "\r\n";
        if (written + static_cast<long long>(line.size()) > bytes)
            line.resize(static_cast<std::size_t>(bytes - written));
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        written += static_cast<long long>(line.size());
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace bench
