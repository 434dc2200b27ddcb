// What looking for chapters costs the index's pass: the pass over a novel of 20 MiB with 1500
// chapters and over the 2 GiB book, with chapters looked for and without, taken in turns; the
// median of each, by the clock and by the processor time of all the pass's threads, which a
// busy machine disturbs less. And what a list of a million lines like chapters' costs: the
// chapters kept, and the memory they take in the index.
#include "bench/bench_text.h"
#include "document/docindex.h"
#include "document/indexpass.h"
#include "document/seam.h"
#include "platform/files/bookfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

double ProcessorMilliseconds() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Times {
    std::vector<double> clock, processor;
};

void Pass(platform::BookFile* book, TEXTREADING reading, DOCINDEX* index, Times* times) {
    *index = DOCINDEX{};
    const double processorFrom = ProcessorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    BuildDocumentIndex(index, book, nullptr, reading);
    times->clock.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    times->processor.push_back(ProcessorMilliseconds() - processorFrom);
}

// A million lines "第N条" of a list, every one of which reads as a chapter's.
void WriteChapterLines(const std::string& path, int lines) {
    if (std::filesystem::exists(path))
        return;
    std::ofstream out(path, std::ios::binary);
    for (int n = 1; n <= lines; ++n)
        out << "第" << n << "章 条目\n";
}

void MeasureMillionLines() {
    const std::string path = "/tmp/vantrel-bench-million-chapter-lines.txt";
    WriteChapterLines(path, 1000000);
    platform::BookFile book(path.c_str());
    DOCINDEX index;
    Times times;
    Pass(&book, READ_UTF8, &index, &times);
    std::printf(
        "chapters_kib_million_lines: %zu (%zu chapters kept of 1000000, the pass %.1f ms)\n",
        index.Chapter.capacity() * sizeof(std::int32_t) / 1024, index.Chapter.size(),
        times.clock.front());
}

void Measure(const char* name, const std::string& path, TEXTREADING reading, int runs) {
    platform::BookFile book(path.c_str());
    DOCINDEX index;
    Times with, without;
    ENGINESEAM seam = Seam;
    seam.bIndexChapters = true;
    SetEngineSeam(&seam);
    Pass(&book, reading, &index, &with); // the book into the page cache
    with = Times{};
    for (int run = 0; run < runs; ++run) {
        seam.bIndexChapters = false;
        SetEngineSeam(&seam);
        Pass(&book, reading, &index, &without);
        seam.bIndexChapters = true;
        SetEngineSeam(&seam);
        Pass(&book, reading, &index, &with);
    }
    std::printf("chapters_ms_%s: %.1f (without chapters %.1f: %.3f x; processor %.1f against "
                "%.1f: %.3f x; %zu chapters)\n",
                name, Median(with.clock), Median(without.clock),
                Median(with.clock) / Median(without.clock), Median(with.processor),
                Median(without.processor), Median(with.processor) / Median(without.processor),
                index.Chapter.size());
}

} // namespace

int main(int argc, char** argv) {
    const std::string novel = "/tmp/vantrel-bench-novel-20MiB.txt";
    bench::WriteNovel(novel, 20LL << 20, 1500);
    Measure("novel_20MiB_utf8", novel, READ_UTF8, 41);
    const std::string book = argc > 1 ? argv[1] : "/tmp/vantrel-bench-2GiB.gb";
    if (argc <= 1)
        bench::WriteBenchText(book, 2LL << 30);
    Measure(argc > 1 ? "book" : "book_2GiB", book, READ_GB2312, 11);
    MeasureMillionLines();
    return 0;
}
