// The costs a book pays at Open for its reading to be chosen: the code table made on the first
// character drawn in the process, and the choice's look at the first 64 KiB, timed over the start
// of the 100 MiB book in UTF-8 (the choice also over the GB2312 book beside it). And how well the
// choice tells Big5 from GBK on short texts, 20 to 200 characters, against uchardet's on the same.
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "bench/choice_accuracy.h"
#include "text/gbcode.h"
#include "text/textreading.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <uchardet.h>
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

TEXTREADING Chosen(const std::string& bytes) {
    return ChooseTextReading(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), false);
}

// What uchardet names the text's encoding.
std::string Detected(const std::string& bytes) {
    const uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.data(), bytes.size());
    uchardet_data_end(detector);
    std::string name = uchardet_get_charset(detector);
    uchardet_delete(detector);
    return name;
}

// A GBK text is read right as GB2312 too, which it may well be; one that begins with 镕, past
// GB2312, makes the choice tell GBK from Big5.
void ReportAccuracy() {
    const std::vector<bench::KnownText> texts = bench::CatalogTexts(100);
    int big5 = 0, big5Right = 0, big5Detected = 0;
    int gbk = 0, gbkRight = 0, gbkDetected = 0, gbkMarked = 0, gbkMarkedRight = 0,
        gbkMarkedDetected = 0, shortest = 1000, longest = 0;
    for (const bench::KnownText& text : texts) {
        shortest = std::min(shortest, text.characters);
        longest = std::max(longest, text.characters);
        if (text.big5) {
            big5++;
            big5Right += Chosen(text.bytes) == READ_BIG5;
            big5Detected += Detected(text.bytes) == "BIG5";
            continue;
        }
        gbk++;
        const TEXTREADING reading = Chosen(text.bytes);
        gbkRight += reading == READ_GBK || reading == READ_GB2312 || reading == READ_GB2312_LF;
        gbkDetected += Detected(text.bytes) == "GB18030";
        const std::string past = "\xE9\x46" + text.bytes;
        gbkMarked++;
        gbkMarkedRight += Chosen(past) == READ_GBK;
        gbkMarkedDetected += Detected(past) == "GB18030";
    }
    std::printf("choice_texts: %d Big5, %d GBK, of %d to %d characters (the system's zh_TW and "
                "zh_CN message catalogs)\n",
                big5, gbk, shortest, longest);
    std::printf("choice_right_big5: %d of %d (uchardet: %d)\n", big5Right, big5, big5Detected);
    std::printf("choice_right_gbk: %d of %d (as GBK or GB2312; uchardet: %d as GB18030)\n",
                gbkRight, gbk, gbkDetected);
    std::printf("choice_right_gbk_past_gb2312: %d of %d (each begun with a character past GB2312; "
                "uchardet: %d)\n",
                gbkMarkedRight, gbkMarked, gbkMarkedDetected);
    std::printf(
        "choice_right_percent: %.1f (uchardet: %.1f), of the Big5 and the GBK past GB2312\n",
        100.0 * (big5Right + gbkMarkedRight) / std::max(1, big5 + gbkMarked),
        100.0 * (big5Detected + gbkMarkedDetected) / std::max(1, big5 + gbkMarked));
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
    ReportAccuracy();
    return 0;
}
