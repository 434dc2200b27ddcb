// How long a full layout of a book takes, against the floor of counting its CR bytes the way
// `wc -l` does.
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 7;

long CountCarriageReturns(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    static char buffer[64 * 1024];
    long count = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (const char* p = buffer; (p = static_cast<const char*>(
                                          std::memchr(p, '\r', static_cast<std::size_t>(buffer + got - p))));
             ++p)
            ++count;
    }
    ::close(fd);
    return count;
}

double LayoutMilliseconds(int charsPerLine) {
    nCharPerLine = charsPerLine;
    return bench::MedianMilliseconds(kRuns, [] { SetLineTable(); });
}

} // namespace

int main(int argc, char** argv) {
    std::string path;
    if (argc > 1) {
        path = argv[1];
    } else {
        path = "/tmp/vantrel-bench-100MiB.gb";
        bench::WriteBenchText(path, 100LL << 20);
    }
    if (path.size() >= sizeof FileName) {
        std::fprintf(stderr, "layout_bench: path too long\n");
        return 2;
    }
    std::strcpy(FileName, path.c_str());
    FileOpen = 1;

    CountCarriageReturns(FileName); // bring the file into the page cache for everyone
    const double layout64 = LayoutMilliseconds(64);
    const int lines64 = nTotalLine;
    const double layout1 = LayoutMilliseconds(1);
    const int lines1 = nTotalLine;
    long crs = 0;
    const double crScan = bench::MedianMilliseconds(kRuns, [&] { crs = CountCarriageReturns(FileName); });

    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("file: %s (%d screen lines at 64, %d at 1, %ld CR bytes)\n", path.c_str(), lines64,
                lines1, crs);
    std::printf("layout_ms_64: %.1f\n", layout64);
    std::printf("layout_ms_1: %.1f\n", layout1);
    std::printf("cr_scan_ms: %.1f\n", crScan);
    std::printf("peak_rss_kib: %ld\n", usage.ru_maxrss);
    std::printf("ratio: %.2f\n", layout64 / crScan);
    return 0;
}
