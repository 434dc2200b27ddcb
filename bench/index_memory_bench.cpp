// What a book costs in memory whatever its lines: for files of nothing but line ends, a book and
// a sparse file past the 2 GiB cut, the index each one's Open builds and the peak of a process
// that builds it, and the peak of vantrel-render making the first page of each.
#include "bench/bench_process.h"
#include "bench/bench_text.h"
#include "bench/index_size.h"
#include "document/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The peak resident KiB of a child that runs `work`, and what it wrote to the pipe.
long ChildPeakKib(const std::function<void(int)>& work, std::string* said) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        work(pipeEnds[1]);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said->append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void Measure(const char* name, const std::string& path, const std::string& render) {
    std::string indexKib;
    const long peak = ChildPeakKib(
        [&](int out) {
            std::strcpy(FileName, path.c_str());
            SetLineTable(64);
            const std::string said = std::to_string(bench::IndexKib());
            if (::write(out, said.data(), said.size()) < 0)
                ::_exit(1);
        },
        &indexKib);
    std::string ignored;
    const long renderPeak = ChildPeakKib(
        [&](int) {
            ::execl(render.c_str(), render.c_str(), path.c_str(), "-o",
                    "/tmp/vantrel-bench-page.png", static_cast<char*>(nullptr));
            ::_exit(127);
        },
        &ignored);
    std::printf("index_kib_%s: %s (it may hold %ld)\n", name, indexKib.c_str(),
                bench::IndexBoundKib());
    std::printf("peak_rss_kib_%s: %ld (the index built in a process of its own)\n", name, peak);
    std::printf("render_peak_rss_kib_%s: %ld (vantrel-render's first page)\n", name, renderPeak);
}

} // namespace

int main(int, char** argv) {
    const std::string render = bench::ProgramBeside(argv[0], "vantrel-render");
    const std::string lineEnds256 = "/tmp/vantrel-bench-crlf-256MiB.gb";
    const std::string lineEnds2 = "/tmp/vantrel-bench-crlf-2GiB.gb";
    const std::string book = "/tmp/vantrel-bench-2GiB.gb";
    const std::string sparse = "/tmp/vantrel-bench-3GiB-sparse.gb";
    bench::WriteLineEnds(lineEnds256, 256LL << 20);
    bench::WriteLineEnds(lineEnds2, 2LL << 30);
    bench::WriteBenchText(book, 2LL << 30);
    std::ofstream(sparse, std::ios::trunc).close();
    std::filesystem::resize_file(sparse, 3LL << 30);
    Measure("crlf_256MiB", lineEnds256, render);
    Measure("crlf_2GiB", lineEnds2, render);
    Measure("book_2GiB", book, render);
    Measure("sparse_3GiB", sparse, render);
    std::filesystem::remove(sparse);
    return 0;
}
