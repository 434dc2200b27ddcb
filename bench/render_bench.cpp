// How soon vantrel-render writes the first page of the 100 MiB and the 2 GiB book (or of the
// book named on its command line), against the least a program can do to show the start of a
// book: `iconv -f GB2312 -t UTF-8 BOOK | head -c 4096`, run by the shell in the same run, each
// run of the one followed by a run of the other so that both meet the same machine, at a
// real-time priority where the system allows it, so that other programs' turns on a busy
// machine count for neither. The page goes to /dev/shm when it is there: a disk's flush of the
// finished page depends on the disk, not on the program. And a page past the first screens,
// which lays the whole book out first, beside them.
#include "bench/bench_process.h"
#include "bench/bench_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRuns = 21;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Run(const std::vector<std::string>& arguments, bool& failed) {
    const auto start = std::chrono::steady_clock::now();
    failed = !bench::RunProgram(arguments) || failed;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Figures {
    double renderMs, iconvMs, farMs;
};

Figures TimeBook(const std::string& render, const std::string& book, const std::string& page,
                 bool& failed) {
    const std::vector<std::string> first = {render, "--top", "0", "-o", page, book};
    // iconv stops at the first byte GB2312 lacks and says so; what it wrote by then is the
    // start of the book all the same.
    const std::vector<std::string> iconv = {"/bin/sh", "-c",
                                            "iconv -f GB2312 -t UTF-8 '" + book +
                                                "' 2>/dev/null | head -c 4096 >/dev/null"};
    const std::vector<std::string> far = {render, "--top", "100000", "-o", page, book};
    bool ignored = false;
    Run(first, failed); // the book's start and the programs in the page cache
    Run(iconv, ignored);
    std::vector<double> renderTimes, iconvTimes, farTimes;
    for (int n = 0; n < kRuns; ++n) {
        renderTimes.push_back(Run(first, failed));
        iconvTimes.push_back(Run(iconv, ignored));
    }
    // A book given to the benchmark may hold fewer screen lines, and the page is refused: it
    // is timed all the same, as the pass it took.
    for (int n = 0; n < 5; ++n)
        farTimes.push_back(Run(far, ignored));
    return {Median(renderTimes), Median(iconvTimes), Median(farTimes)};
}

} // namespace

int main(int argc, char** argv) {
    const std::string render = bench::ProgramBeside(argv[0], "vantrel-render");
    const auto books = bench::BenchBooks(argc, argv);
    const std::string page = std::filesystem::is_directory("/dev/shm")
                                 ? "/dev/shm/vantrel-bench-render.png"
                                 : "/tmp/vantrel-bench-render.png";
    const bool realTime = bench::SetRealTimePriority(true);
    bool failed = false;
    std::vector<double> ratios;
    for (const auto& [name, book] : books) {
        const Figures figures = TimeBook(render, book, page, failed);
        ratios.push_back(figures.renderMs / figures.iconvMs);
        std::printf("render_first_page_ms_%s: %.2f (vantrel-render --top 0, median of %d)\n",
                    name.c_str(), figures.renderMs, kRuns);
        std::printf("iconv_head_ms_%s: %.2f (iconv | head -c 4096, median of %d); ratio %.2f\n",
                    name.c_str(), figures.iconvMs, kRuns, ratios.back());
        std::printf("render_far_page_ms_%s: %.1f (vantrel-render --top 100000: the whole book "
                    "laid out)\n",
                    name.c_str(), figures.farMs);
    }
    const char* const priority = realTime ? "at a real-time priority"
                                          : "at the usual priority, other programs' turns counted";
    if (books.size() > 1)
        std::printf("render_ratio_%s_over_%s: %.2f (the first page's ratio at the one size over "
                    "the other; %s)\n",
                    books.back().first.c_str(), books.front().first.c_str(),
                    ratios.back() / ratios.front(), priority);
    else
        std::printf("(%s)\n", priority);
    std::filesystem::remove(page);
    if (failed)
        std::fputs("render_bench: vantrel-render failed\n", stderr);
    return failed;
}
