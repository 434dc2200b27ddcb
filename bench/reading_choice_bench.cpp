// The two costs a UTF-8 book pays at Open that a GB2312 book does not: the code table made on
// the first character drawn in the process, and the choice's look at the first 64 KiB, timed
// over the start of the 100 MiB book in UTF-8 (the choice also over the GB2312 book beside it).
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "layout/gbcode.h"
#include "layout/textreading.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Sample(const std::string& path) {
    std::vector<unsigned char> bytes(cbReadingSample);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), cbReadingSample);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

double ChoiceMs(const std::vector<unsigned char>& sample, TEXTREADING* lpReading) {
    return bench::MedianMilliseconds(51, [&] {
        *lpReading = ChooseTextReading(sample.data(), static_cast<int>(sample.size()), true);
    });
}

} // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    const std::uint16_t wCode = CodeOfUnicode(U'\u4E2D');
    const double tableMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("code_table_ms: %.3f (made on first use; U+4E2D is %04X)\n", tableMs, wCode);

    const std::string book = "/tmp/vantrel-bench-100MiB.gb";
    const std::string utf8 = "/tmp/vantrel-bench-100MiB-utf8.txt";
    bench::WriteBenchText(book, 100LL << 20);
    bench::WriteConvertedBook(book, utf8, bench::BookForm::Utf8Lf);
    TEXTREADING nUtf8, nGb;
    const double utf8Ms = ChoiceMs(Sample(utf8), &nUtf8);
    const double gbMs = ChoiceMs(Sample(book), &nGb);
    std::printf("choice_ms_utf8: %.3f (64 KiB, reading %d)\n", utf8Ms, nUtf8);
    std::printf("choice_ms_gb2312: %.3f (64 KiB, reading %d)\n", gbMs, nGb);
    return 0;
}
