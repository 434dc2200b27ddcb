// How long a file manager waits for a thumbnail of the 100 MiB and the 2 GiB book, against
// vantrel-render's page of it at --top 0: warm (the book in
// the page cache, each run once before it is timed) and cold (the book's pages dropped from the
// cache before each run, as for a file the machine has not read since it started), the median
// of several runs of the whole process.
#include "bench/bench_process.h"
#include "bench/bench_text.h"
#include "bench/bench_timing.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The median of runs of `arguments`, with `book` evicted before each when `cold`; -1 when the
// program failed.
double Milliseconds(const std::vector<std::string>& arguments, const std::string& book, bool cold) {
    if (!bench::RunProgram(arguments)) {
        std::fprintf(stderr, "thumbnail_bench: %s failed\n", arguments[0].c_str());
        return -1;
    }
    if (!cold)
        return bench::MedianMilliseconds(9, [&] { bench::RunProgram(arguments); });
    return bench::MedianMilliseconds(5, [&] {
        bench::EvictFromCache(book);
        bench::RunProgram(arguments);
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::string render = bench::ProgramBeside(argv[0], "vantrel-render");
    const auto books = bench::BenchBooks(argc, argv);
    const std::string page = "/tmp/vantrel-bench-thumbnail.png";
    bool failed = false;
    for (const auto& [name, book] : books)
        for (const bool cold : {false, true}) {
            const char* const state = cold ? "cold" : "warm";
            const double thumbnail =
                Milliseconds({render, "--thumbnail", "256", book, page}, book, cold);
            const double firstPage =
                Milliseconds({render, "--top", "0", "-o", page, book}, book, cold);
            failed = failed || thumbnail < 0 || firstPage < 0;
            std::printf("thumbnail_ms_%s_%s: %.1f (vantrel-render --thumbnail 256, the first "
                        "screen alone)\n",
                        name.c_str(), state, thumbnail);
            std::printf("render_top0_ms_%s_%s: %.1f (vantrel-render --top 0); ratio %.2f\n",
                        name.c_str(), state, firstPage, thumbnail / firstPage);
        }
    std::filesystem::remove(page);
    return failed;
}
