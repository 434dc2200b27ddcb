// How long the layout of a book takes, against the floor of counting its CR bytes the way
// `wc -l` does and against `wc -l` itself: the index an Open builds, a resize laid out from it,
// and the memory both hold, on the book and on a 3 GiB sparse file at one character a line; the
// index of the same book with LF line ends, in UTF-8, in GBK, in Big5 and in UTF-16; and the
// index of 2 GiB of nothing but CR LF and of 2 GiB of nothing but lead bytes, on every processor
// and on one.
#include "bench/bench_memory.h"
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "bench/index_size.h"
#include "document/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 7;
constexpr int kScreenLines = 40; // a tall window's worth of entries, read after each resize

// How often `byte` is in the file: for its line-end byte, the floor the index is held to.
long CountByte(const char* path, char byte) {
    const int fd = ::open(path, O_RDONLY);
    static char buffer[64 * 1024];
    long count = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(
                                          p, byte, static_cast<std::size_t>(buffer + got - p))));
             ++p)
            ++count;
    }
    ::close(fd);
    return count;
}

double LayoutMilliseconds(int charsPerLine) {
    return bench::MedianMilliseconds(kRuns, [=] { SetLineTable(charsPerLine); });
}

// The entries a screen at the top shows, read as the paint reads them.
long long ReadFirstScreen() {
    long long sum = 0;
    for (int k = 0; k < kScreenLines && k < nTotalLine; ++k)
        sum += fpLine[k];
    return sum;
}

// A new width every time, and the first screen's entries at it.
double RelayoutMilliseconds() {
    int width = 40;
    long long sum = 0;
    const double ms = bench::MedianMilliseconds(kRuns, [&] {
        LayOutLineTable(width++, 0);
        sum += ReadFirstScreen();
    });
    return sum >= 0 ? ms : -1;
}

// The mean time of one entry read at random, each far from the one before: a walk from the
// nearest mark, and a read of the file where the stream's buffer does not hold it.
double RandomEntryMicroseconds() {
    constexpr int kReads = 20000;
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    long long sum = 0;
    const double ms = bench::MedianMilliseconds(kRuns, [&] {
        for (int n = 0; n < kReads; ++n) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            sum += fpLine[static_cast<long long>(state % static_cast<unsigned>(nTotalLine))];
        }
    });
    return sum >= 0 ? 1000 * ms / kReads : -1;
}

// `work` with the process held to one processor, as `taskset -c 0` would hold it; what it gives.
template <class Work> double OnOneProcessor(Work work) {
    cpu_set_t all, one;
    if (::sched_getaffinity(0, sizeof all, &all) != 0)
        return -1;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ::sched_setaffinity(0, sizeof one, &one);
    const double ms = work();
    ::sched_setaffinity(0, sizeof all, &all);
    return ms;
}

double OneProcessorLayoutMilliseconds(int charsPerLine) {
    return OnOneProcessor([=] { return LayoutMilliseconds(charsPerLine); });
}

// `wc -l` on the file, its output thrown away: the peer the index is held to, run on the
// processors this process may use.
double WcMilliseconds(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"wc", "-l", path.c_str(), nullptr};
    bool ran = true;
    const double ms = bench::MedianMilliseconds(kRuns, [&] {
        pid_t child;
        int status = 0;
        ran = ran &&
              ::posix_spawnp(&child, "wc", &actions, nullptr, const_cast<char**>(argv), environ) ==
                  0 &&
              ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
    });
    posix_spawn_file_actions_destroy(&actions);
    return ran ? ms : -1;
}

// The index of a file, on every processor and on one, against `wc -l` on it the same way.
void PrintAgainstWc(const std::string& suffix, const std::string& path, double index,
                    double indexOne) {
    const double wc = WcMilliseconds(path);
    const double wcOne = OnOneProcessor([&] { return WcMilliseconds(path); });
    std::printf("index_ms%s: %.1f (%.2f times wc -l, %.1f ms)\n", suffix.c_str(), index, index / wc,
                wc);
    std::printf("index_ms_one_processor%s: %.1f (%.2f times wc -l on one processor, %.1f ms; "
                "%.1f times faster on every processor)\n",
                suffix.c_str(), indexOne, indexOne / wcOne, wcOne, indexOne / index);
}

void ReportAgainstWc(const char* name, const std::string& path) {
    if (path.size() >= sizeof FileName)
        return;
    std::strcpy(FileName, path.c_str());
    CountByte(FileName, '\n'); // into the page cache
    const double index = LayoutMilliseconds(64);
    PrintAgainstWc(std::string("_") + name, path, index, OneProcessorLayoutMilliseconds(64));
}

// The index of the same book in another form, against the floor of counting its LF bytes and
// against the index of the book as written on DOS.
void ReportForm(const char* name, const std::string& path, double dosIndexMs) {
    if (path.size() >= sizeof FileName)
        return;
    std::strcpy(FileName, path.c_str());
    CountByte(FileName, '\n'); // into the page cache
    const double index = LayoutMilliseconds(64);
    const int lines = nTotalLine;
    const double floor = bench::MedianMilliseconds(kRuns, [] { CountByte(FileName, '\n'); });
    std::printf("index_ms_%s: %.1f (%d screen lines at 64; %.2f times index_ms; reading %d)\n",
                name, index, lines, index / dosIndexMs, static_cast<int>(FileReading));
    std::printf("index_ratio_%s: %.2f (against counting its LF bytes, %.1f ms)\n", name,
                index / floor, floor);
    std::printf("index_ms_one_processor_%s: %.1f\n", name, OneProcessorLayoutMilliseconds(64));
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

    CountByte(FileName, '\r'); // bring the file into the page cache for everyone
    const double layout64 = LayoutMilliseconds(64);
    const int lines64 = nTotalLine;
    ReadFirstScreen();
    const long rss64 = bench::ResidentKib();
    const double relayout = RelayoutMilliseconds();
    LayOutLineTable(1, 0);
    const int lines1 = nTotalLine;
    ReadFirstScreen();
    const long rss1 = bench::ResidentKib();
    const double entry1 = RandomEntryMicroseconds();
    const long bound = bench::IndexBoundKib();
    const long index = bench::IndexKib();
    const double layout1 = LayoutMilliseconds(1);
    const double layoutOneCpu = OneProcessorLayoutMilliseconds(64);
    long crs = 0;
    const double crScan =
        bench::MedianMilliseconds(kRuns, [&] { crs = CountByte(FileName, '\r'); });

    // Zeros and nothing else: one text line of 2^31 - 1 characters, as many screen lines.
    const std::string sparse = "/tmp/vantrel-bench-3GiB-sparse.gb";
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool sparseMade = fd >= 0 && ::ftruncate(fd, 3LL << 30) == 0;
    if (fd >= 0)
        ::close(fd);
    long rssSparse = -1, indexSparse = -1;
    double entrySparse = -1;
    int linesSparse = 0;
    if (sparseMade) {
        std::strcpy(FileName, sparse.c_str());
        SetLineTable(1);
        linesSparse = nTotalLine;
        ReadFirstScreen();
        rssSparse = bench::ResidentKib();
        indexSparse = bench::IndexKib();
        entrySparse = RandomEntryMicroseconds();
    }
    ::unlink(sparse.c_str());

    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("file: %s (%d screen lines at 64, %d at 1, %ld CR bytes)\n", path.c_str(), lines64,
                lines1, crs);
    std::printf("threads: %u (the processors the process may use)\n",
                GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    std::printf("layout_ms_64: %.1f\n", layout64);
    std::printf("layout_ms_1: %.1f\n", layout1);
    std::printf("cr_scan_ms: %.1f\n", crScan);
    std::printf("ratio: %.2f\n", layout64 / crScan);
    std::printf("index_ratio: %.2f\n", layout64 / crScan);
    PrintAgainstWc("", path, layout64, layoutOneCpu);
    std::printf("relayout_ms: %.3f\n", relayout);
    std::printf("rss_kib_64: %ld\n", rss64);
    std::printf("rss_kib_1: %ld\n", rss1);
    std::printf("index_kib: %ld (the book's index; it may hold %ld)\n", index, bound);
    std::printf("sparse_3GiB_rss_kib_1: %ld (%d screen lines; its index %ld)\n", rssSparse,
                linesSparse, indexSparse);
    std::printf("entry_us_1: %.2f (an entry at random, the book at 1 a line)\n", entry1);
    std::printf("sparse_3GiB_entry_us_1: %.2f\n", entrySparse);
    std::printf("peak_rss_kib: %ld\n", usage.ru_maxrss);
    if (argc <= 1) {
        const std::string lf = "/tmp/vantrel-bench-100MiB-lf.gb";
        const std::string utf8 = "/tmp/vantrel-bench-100MiB-utf8.txt";
        bench::WriteConvertedBook(path, lf, bench::BookForm::Gb2312Lf);
        bench::WriteConvertedBook(path, utf8, bench::BookForm::Utf8Lf);
        ReportForm("lf", lf, layout64);
        ReportForm("utf8", utf8, layout64);
        for (const bench::OtherForm& other : bench::kOtherForms)
            ReportForm(other.name, bench::WriteOtherForm(path, other), layout64);
    }
    const std::string lineEnds = "/tmp/vantrel-bench-crlf-2GiB.gb";
    const std::string leadBytes = "/tmp/vantrel-bench-ff-2GiB.gb";
    bench::WriteLineEnds(lineEnds, 2LL << 30);
    bench::WriteLeadBytes(leadBytes, 2LL << 30);
    ReportAgainstWc("crlf_2GiB", lineEnds);
    ReportAgainstWc("ff_2GiB", leadBytes);
    return 0;
}
