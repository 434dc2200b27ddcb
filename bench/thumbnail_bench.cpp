// How long a file manager waits for a thumbnail of the 100 MiB book, against vantrel-render's
// page of it at --top 0, which lays the whole book out first: both warm (the book in the page
// cache, each run once before it is timed), the median of several runs of the whole process.
#include "bench/bench_text.h"
#include "bench/bench_timing.h"

#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The program run to its end with `arguments`; false when it could not run or failed.
bool Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double WarmMilliseconds(const std::vector<std::string>& arguments) {
    if (!Run(arguments)) {
        std::fprintf(stderr, "thumbnail_bench: %s failed\n", arguments[0].c_str());
        return -1;
    }
    return bench::MedianMilliseconds(9, [&] { Run(arguments); });
}

} // namespace

int main(int argc, char** argv) {
    const std::string render =
        (std::filesystem::absolute(argv[0]).parent_path() / "vantrel-render").string();
    std::string book = "/tmp/vantrel-bench-100MiB.gb";
    if (argc > 1)
        book = std::filesystem::absolute(argv[1]).string();
    else
        bench::WriteBenchText(book, 100LL << 20);
    const std::string page = "/tmp/vantrel-bench-thumbnail.png";
    const double thumbnail = WarmMilliseconds({render, "--thumbnail", "256", book, page});
    const double firstPage = WarmMilliseconds({render, "--top", "0", "-o", page, book});
    std::filesystem::remove(page);
    std::printf("thumbnail_ms: %.1f (vantrel-render --thumbnail 256, the first screen alone)\n",
                thumbnail);
    std::printf("render_top0_ms: %.1f (vantrel-render --top 0, the whole book laid out)\n",
                firstPage);
    return thumbnail < 0 || firstPage < 0;
}
