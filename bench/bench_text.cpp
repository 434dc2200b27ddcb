/*
 * Makes the benchmarks' input files. The GB2312 book comes line by line from a generator with a
 * fixed seed; the converted forms are made from a book in blocks of 1 MiB, each pair looked up in
 * a table built once per conversion; the novel is put together in memory from the same generator
 * and table. Files of a set size are left alone when that size is already there, converted ones
 * when they are newer than their source, so a second run need not write them again.
 */
#include "bench/bench_text.h"

#include "platform/files/winnls.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// A xorshift generator started from a constant, so that each new Random gives the same sequence.
// The state must not be 0, as the shifts would keep it there; `bound` must not be 0 either, and
// results run from 0 to bound - 1.
struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    unsigned next(unsigned bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % bound);
    }
};

// Of 100 characters about 85 are hanzi, 8 symbols and 7 ASCII. One draw picks the kind and the
// next ones the bytes, so an added or reordered draw changes the rest of the book.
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
    // A missing file sets `error` and so counts as not there. Only the size is compared: after a
    // change to what is written, an old file of the same size stays in use until it is deleted.
    return static_cast<long long>(std::filesystem::file_size(path, error)) == bytes && !error;
}

// The UTF-8 and UTF-16 LE of every code pair from (0xA1, 0xA1) on, converted once: a book has
// millions.
class PairsInUtf8 {
  public:
    PairsInUtf8() {
        for (int row = 0xA1; row <= 0xFE; ++row)
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                const char pair[2] = {static_cast<char>(row), static_cast<char>(cell)};
                WCHAR wide[2] = {};
                std::string& utf8 = pairs_[index(pair[0], pair[1])];
                // Where the pair is no character, U+FFFD takes its place, so that each entry holds
                // one character and the lookups need no failure case.
                if (MultiByteToWideChar(CP_GB2312, MB_ERR_INVALID_CHARS, pair, 2, wide, 2) != 1)
                    wide[0] = 0xFFFD;
                const auto unit = static_cast<unsigned>(wide[0]);
                units_[index(pair[0], pair[1])] = {static_cast<char>(unit & 0xFF),
                                                   static_cast<char>(unit >> 8)};
                char out[8] = {};
                utf8.assign(out, static_cast<std::size_t>(WideCharToMultiByte(
                                     CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr)));
            }
    }
    const std::string& of(char lead, char trail) const { return pairs_[index(lead, trail)]; }
    const std::array<char, 2>& utf16Of(char lead, char trail) const {
        return units_[index(lead, trail)];
    }
    // A Big5 code for the pair, one of the first level's 5401 hanzi (A4 40 to C6 7E), each row
    // of 157 second bytes, 40 to 7E then A1 to FE: another text of the same shape.
    static std::array<char, 2> big5Of(char lead, char trail) {
        // The pair B0 A1 has index 1410: 1410 / 157 is 8 and the rest 154, which gives AC FC.
        // Indexes from 5401 on start again at A4 40, so two pairs may share a code.
        const std::size_t k = index(lead, trail) % 5401;
        const std::size_t cell = k % 157;
        return {static_cast<char>(0xA4 + k / 157),
                static_cast<char>(cell < 63 ? 0x40 + cell : 0xA1 + cell - 63)};
    }

  private:
    static std::size_t index(char lead, char trail) {
        // Both bytes must be from 0xA1 to 0xFE, which callers have to see to: A1 A1 is 0 and FE FE
        // is 8835, the last entry.
        return static_cast<std::size_t>((static_cast<unsigned char>(lead) - 0xA1) * 94 +
                                        static_cast<unsigned char>(trail) - 0xA1);
    }
    std::array<std::string, 94 * 94> pairs_;
    std::array<std::array<char, 2>, 94 * 94> units_;
};

bool IsUtf16(BookForm form) {
    return form == BookForm::Utf16Le || form == BookForm::Utf16Be;
}

// The code unit whose low byte is `low` and high byte `high`, in the form's order.
void AppendUtf16(std::string& out, BookForm form, char low, char high) {
    out.push_back(form == BookForm::Utf16Le ? low : high);
    out.push_back(form == BookForm::Utf16Le ? high : low);
}

// Rewrites `in` into `out` in `form`: in the book every byte from 0xA1 up leads a pair whose
// second byte is from 0xA1 up too, and CR comes only before LF.
std::size_t Convert(const char* in, std::size_t size, BookForm form, const PairsInUtf8& pairs,
                    std::string& out) {
    // Ends as the count of bytes used: `size`, or one less when the last byte is a lead whose
    // second byte has not been read yet.
    std::size_t k = 0;
    while (k < size) {
        const auto byte = static_cast<unsigned char>(in[k]);
        if (byte >= 0xA1) {
            if (k + 1 == size)
                break;
            if (form == BookForm::Utf8Lf) {
                out += pairs.of(in[k], in[k + 1]);
            } else if (IsUtf16(form)) {
                const auto& unit = pairs.utf16Of(in[k], in[k + 1]);
                AppendUtf16(out, form, unit[0], unit[1]);
            } else if (form == BookForm::Big5Lf) {
                const auto code = PairsInUtf8::big5Of(in[k], in[k + 1]);
                out.append(code.data(), 2);
            } else {
                out.append(in + k, 2);
            }
            k += 2;
        } else {
            // CR is dropped in each form, which turns CR LF into LF; in UTF-16 a single byte
            // becomes a unit with high byte 0.
            if (byte != '\r' && IsUtf16(form))
                AppendUtf16(out, form, in[k], '\0');
            else if (byte != '\r')
                out.push_back(in[k]);
            ++k;
        }
    }
    return k;
}

bool NewerThan(const std::string& path, const std::string& source) {
    std::error_code error, sourceError;
    const auto made = std::filesystem::last_write_time(path, error);
    const auto from = std::filesystem::last_write_time(source, sourceError);
    // Where either time cannot be read the answer is false, and the file gets written; equal times
    // count as not newer.
    return !error && !sourceError && made > from;
}

} // namespace

void WriteConvertedBook(const std::string& source, const std::string& path, BookForm form) {
    if (NewerThan(path, source))
        return;
    std::ifstream in(source, std::ios::binary);
    // Written under another name and renamed at the end: a run broken off half way leaves no new
    // file at `path` that a later run, which compares only times, would take for a finished one.
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const PairsInUtf8 pairs;
    std::vector<char> block(1 << 20);
    // What marks the form at its start: UTF-16's byte order mark; for GBK a first line of a
    // character GB2312 lacks (镕), which the book would not need to be GBK but which tells it
    // from GB2312.
    std::string converted = form == BookForm::Utf16Le   ? "\xFF\xFE"
                            : form == BookForm::Utf16Be ? "\xFE\xFF"
                            : form == BookForm::GbkLf   ? "\xE9\x46\n"
                                                        : "";
    out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
    std::size_t kept = 0; // a pair cut by the block's end, carried to the next
    while (in) {
        // Reads in behind the carried byte. The last, short read sets the stream's end and fail
        // bits, which ends the loop only after its bytes have been converted.
        in.read(block.data() + kept, static_cast<std::streamsize>(block.size() - kept));
        const std::size_t size = kept + static_cast<std::size_t>(in.gcount());
        converted.clear();
        const std::size_t done = Convert(block.data(), size, form, pairs, converted);
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        // Either 0 or 1. If a full block ends on a lone 0xB0, size is 1048576 and done 1048575;
        // the byte moves to the front and the next read asks for 1048575 more.
        kept = size - done;
        std::copy(block.begin() + static_cast<std::ptrdiff_t>(done),
                  block.begin() + static_cast<std::ptrdiff_t>(size), block.begin());
    }
    // Closed before the test, so that an error in the last flush shows in `out`. `in` is tested
    // with bad(), as a normal end of file sets its fail bit too.
    out.close();
    if (!out || in.bad())
        throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(partial, path);
}

// copy_bench.cpp pairs these by position with its own list of iconv names, so both orders must
// change together; the names also go into the file names and the printed figures.
const OtherForm kOtherForms[3] = {{"gbk", BookForm::GbkLf, READ_GBK},
                                  {"big5", BookForm::Big5Lf, READ_BIG5},
                                  {"utf16le", BookForm::Utf16Le, READ_UTF16LE_MARKED}};

std::string WriteOtherForm(const std::string& source, const OtherForm& other) {
    const std::string path = std::string("/tmp/vantrel-bench-100MiB-") + other.name + ".txt";
    WriteConvertedBook(source, path, other.form);
    return path;
}

// A file of `unit` over and over, unless a file of that size is already there.
static void WriteRepeated(const std::string& path, long long bytes, const std::string& unit) {
    if (AlreadyThere(path, bytes))
        return;
    // No partial name is needed here: a file broken off is short of `bytes` and is written again.
    std::ofstream out(path, std::ios::binary);
    std::string block;
    while (block.size() < (1 << 20))
        block += unit;
    for (long long written = 0; written < bytes;) {
        const auto count = static_cast<std::streamsize>(
            std::min<long long>(static_cast<long long>(block.size()), bytes - written));
        out.write(block.data(), count);
        written += count;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::pair<std::string, std::string>> BenchBooks(int argc, char** argv) {
    if (argc > 1)
        return {{"book", std::filesystem::absolute(argv[1]).string()}};
    const std::string small = "/tmp/vantrel-bench-100MiB.gb";
    const std::string large = "/tmp/vantrel-bench-2GiB.gb";
    WriteBenchText(small, 100LL << 20);
    WriteBenchText(large, 2LL << 30);
    return {{"100MiB", small}, {"2GiB", large}};
}

void WriteLineEnds(const std::string& path, long long bytes) {
    WriteRepeated(path, bytes, "\r\n");
}

void WriteLeadBytes(const std::string& path, long long bytes) {
    WriteRepeated(path, bytes, "\xFF");
}

void WriteBenchText(const std::string& path, long long bytes) {
    if (AlreadyThere(path, bytes))
        return;
    std::ofstream out(path, std::ios::binary);
    // A new generator for each book: with the same draws, the 100 MiB book is the first 100 MiB of
    // the 2 GiB one.
    Random random;
    std::string line;
    long long written = 0;
    while (written < bytes) {
        line.clear();
        for (unsigned n = 10 + random.next(291); n > 0; --n)
            AppendCharacter(line, random);
        line += "\r\n";
        // The last line is cut to the size, so the book may end without CR LF or in the middle of
        // a pair.
        if (written + static_cast<long long>(line.size()) > bytes)
            line.resize(static_cast<std::size_t>(bytes - written));
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        written += static_cast<long long>(line.size());
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

namespace {

// n (1 to 9999) in Chinese numerals, as a chapter's line counts: 一千五百二十 and the like.
std::string ChineseNumber(int n) {
    // Goes from the thousands down, each digit followed by its unit. 1005 gives 一千零五: the two
    // empty places leave one 零, written only once a later digit follows, so 1500 ends at 一千五百.
    static const char* const digit[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const unit[] = {"千", "百", "十", ""};
    std::string number;
    bool zero = false;
    for (int place = 0, scale = 1000; place < 4; ++place, scale /= 10) {
        const int d = n / scale % 10;
        if (d == 0) {
            zero = !number.empty();
            continue;
        }
        if (zero)
            number += digit[0];
        zero = false;
        // 一 is left out before a leading 十: 15 is 十五, but 115 is 一百一十五.
        if (!(d == 1 && place == 2 && number.empty()))
            number += digit[d];
        number += unit[place];
    }
    return number;
}

std::string HanziInUtf8(Random& random, const PairsInUtf8& pairs, int count) {
    std::string text;
    for (int n = 0; n < count; ++n)
        text += pairs.of(static_cast<char>(0xB0 + random.next(0xD8 - 0xB0)),
                         static_cast<char>(0xA1 + random.next(94)));
    return text;
}

} // namespace

void WriteNovel(const std::string& path, long long bytes, int chapters) {
    if (AlreadyThere(path, bytes))
        return;
    const PairsInUtf8 pairs;
    Random random;
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes) + 4096);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        text += "第" + ChineseNumber(chapter) + "章 " +
                HanziInUtf8(random, pairs, 2 + static_cast<int>(random.next(6))) + "\n";
        // Each chapter ends near its share of the size: of 20 MiB in 1500 chapters, the first
        // takes no new line from 13981 - 1300 = 12681 bytes on. The longest paragraph is 6 + 399 *
        // 3 + 3 + 1 = 1207 bytes, so one begun just short of `end` stays within the share.
        const long long end = bytes * chapter / chapters - 1300; // room for the longest line
        while (static_cast<long long>(text.size()) < end) {
            if (random.next(3) == 0) // a line of dialogue: short, in quotation marks
                text += "“" + HanziInUtf8(random, pairs, 3 + static_cast<int>(random.next(30))) +
                        "。”\n";
            else
                text += "　　" +
                        HanziInUtf8(random, pairs, 20 + static_cast<int>(random.next(380))) +
                        "。\n";
        }
    }
    // Makes the size exact, which AlreadyThere goes by on the next run.
    text.resize(static_cast<std::size_t>(bytes), '\n');
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace bench
