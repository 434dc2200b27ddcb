// How long Find takes over a whole book for a word that is not in it, warm, on every processor,
// against `LC_ALL=C grep -c -F` of the same bytes on the same file in the same run: for the
// 100 MiB and the 2 GiB book. A hanzi word, whose first byte is common, and an ASCII word, which
// the search also looks for in its full-width forms and either case; and in the 100 MiB book
// written in UTF-8, the hanzi word and a word of characters GB2312 lacks; and in the 100 MiB book
// written as GBK, Big5 and UTF-16 LE, both words against the same words in the CR LF book in the
// same run (grep is left out there: it counts lines, which UTF-16 has none of in bytes).
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "document/docindex.h"
#include "document/indexpass.h"
#include "document/search.h"
#include "glyphs/charcode.h"
#include "text/textreading.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

std::vector<std::uint16_t> DrawnCodes() {
    std::vector<std::uint16_t> codes(256);
    MakeDrawnCodes(codes.data());
    return codes;
}

// grep's count of lines holding the word, and its time.
double GrepMilliseconds(const std::string& path, const std::string& word, long* count) {
    const std::string command = "LC_ALL=C grep -c -F '" + word + "' '" + path + "'";
    return bench::MedianMilliseconds(kRuns, [&] {
        FILE* pipe = ::popen(command.c_str(), "r");
        *count = -1;
        if (pipe == nullptr || std::fscanf(pipe, "%ld", count) != 1)
            *count = -1;
        if (pipe != nullptr)
            ::pclose(pipe);
    });
}

// The word as grep is given it, in the book's bytes, and as the Find edit gives it.
struct Word {
    const char* name;
    std::string bytes;
    std::u32string characters;
};

// Find's time over the book, warm; whether it found the word in *found.
double FindMilliseconds(const std::string& path, TEXTREADING reading, const Word& word,
                        const std::vector<std::uint16_t>& drawn, BOOL* found) {
    platform::BookFile book(path.c_str());
    DOCINDEX index;
    BuildDocumentIndex(&index, &book, nullptr, reading);
    FINDTEXT find;
    MakeFindText(&find, word.characters.data(), static_cast<int>(word.characters.size()), false,
                 drawn.data());
    ReadFindTextIn(&find, reading);
    std::vector<std::int32_t> starts;
    SearchChunkStarts(&index, TextStart(reading), index.cbText, &starts);
    const std::atomic<bool> stop{false};
    std::int32_t at = -1, end = -1;
    const auto search = [&] {
        *found =
            FindInFile(&find, &book, index.cbText, index.cbText, &starts, false, &stop, &at, &end);
    };
    search(); // warm
    return bench::MedianMilliseconds(kRuns, search);
}

const char* FoundNote(BOOL found) {
    return found ? "found: not the word wanted" : "not found";
}

// Find beside grep; Find's time is returned.
double Measure(const char* name, const std::string& path, TEXTREADING reading, const Word& word,
               const std::vector<std::uint16_t>& drawn) {
    BOOL found = FALSE;
    const double findMs = FindMilliseconds(path, reading, word, drawn, &found);
    long count = -1;
    GrepMilliseconds(path, word.bytes, &count); // warm
    const double grepMs = GrepMilliseconds(path, word.bytes, &count);
    std::printf("find_ms_%s%s: %.1f (%s)\n", name, word.name, findMs, FoundNote(found));
    std::printf("grep_ms_%s%s: %.1f (%ld lines)\n", name, word.name, grepMs, count);
    std::printf("find_ratio_%s%s: %.2f (find_ms / grep_ms)\n", name, word.name, findMs / grepMs);
    return findMs;
}

// Find in another reading's book beside `designMs`, the same search in the CR LF book.
void MeasureAgainstDesign(const char* name, const std::string& path, TEXTREADING reading,
                          const Word& word, const std::vector<std::uint16_t>& drawn,
                          double designMs) {
    BOOL found = FALSE;
    const double findMs = FindMilliseconds(path, reading, word, drawn, &found);
    std::printf("find_ms_%s%s: %.1f (%s)\n", name, word.name, findMs, FoundNote(found));
    std::printf("find_ratio_%s%s_design: %.2f (against find_ms_100MiB%s)\n", name, word.name,
                findMs / designMs, word.name);
}

} // namespace

int main() {
    const std::string small = "/tmp/vantrel-bench-100MiB.gb";
    const std::string large = "/tmp/vantrel-bench-2GiB.gb";
    bench::WriteBenchText(small, 100LL << 20);
    bench::WriteBenchText(large, 2LL << 30);
    const std::vector<std::uint16_t> drawn = DrawnCodes();
    const std::u32string hanzi = U"\u68C0\u7D22\u4E0D\u5230"; // 检索不到
    const Word gbHanzi{"", "\xBC\xEC\xCB\xF7\xB2\xBB\xB5\xBD", hanzi};
    const Word ascii{"_ascii", "Vantrel", U"Vantrel"};
    double designMs[2] = {}; // the hanzi word's and the ASCII word's in the 100 MiB book
    for (const auto& [name, path] : {std::pair{"100MiB", small}, std::pair{"2GiB", large}}) {
        const double hanziMs = Measure(name, path, READ_GB2312, gbHanzi, drawn);
        const double asciiMs = Measure(name, path, READ_GB2312, ascii, drawn);
        if (path == small) {
            designMs[0] = hanziMs;
            designMs[1] = asciiMs;
        }
    }
    const std::string utf8 = "/tmp/vantrel-bench-100MiB-utf8.txt";
    bench::WriteConvertedBook(small, utf8, bench::BookForm::Utf8Lf);
    const Word utf8Hanzi{"", "\xE6\xA3\x80\xE7\xB4\xA2\xE4\xB8\x8D\xE5\x88\xB0", hanzi};
    const Word lacking{"_second_store", "\xE5\x80\x91\xE9\x95\x95", U"\u5011\u9555"}; // 們镕
    Measure("100MiB_utf8", utf8, READ_UTF8, utf8Hanzi, drawn);
    Measure("100MiB_utf8", utf8, READ_UTF8, lacking, drawn);
    // Big5 has no 检, so its book is searched for the word's traditional form, 檢索不到.
    const Word big5Hanzi{"", "", U"\u6AA2\u7D22\u4E0D\u5230"};
    for (const bench::OtherForm& other : bench::kOtherForms) {
        const std::string path = bench::WriteOtherForm(small, other);
        const std::string name = std::string("100MiB_") + other.name;
        const Word& hanziWord = other.reading == READ_BIG5 ? big5Hanzi : gbHanzi;
        MeasureAgainstDesign(name.c_str(), path, other.reading, hanziWord, drawn, designMs[0]);
        MeasureAgainstDesign(name.c_str(), path, other.reading, ascii, drawn, designMs[1]);
    }
    std::printf("threads: %u (the processors the process may use)\n",
                GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    return 0;
}
