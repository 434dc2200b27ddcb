// How soon a book shows: from the Enter that ends the Open dialog to the first screen painted,
// and from a new width to the first screen painted at it, in the whole program on the headless
// backend; with how long the pass over the book takes beside it and what the program holds
// once it is over; how soon Page Down, and the wheel turned a page at once, show the next
// page, once the book is read; and how soon a book chosen from the last books in the File popup
// shows where it was left. The 100 MiB book is timed in each form a file may come in as well.
#include "bench/bench_memory.h"
#include "bench/bench_process.h"
#include "bench/bench_text.h"
#include "bench/index_size.h"
#include "document/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/passholder.h"
#include "layout/view.h"
#include "platform/backend/virtualkeys.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/inspection/script_actions.h"
#include "platform/layer/layer_start.h"
#include "platform/nonclient/scrollbar.h"
#include "platform/win.h"
#include "shell/winmain.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double firstPageMs = -1, passMs = -1, relayoutMs = -1, relayoutOneMs = -1;
    long rssKib64 = -1, rssKib1 = -1, indexKib = -1, boundKib = -1;
    int totalLines = 0, charsPerLine = 0;
};

// The Open dialog brought up from the File menu, as a user does it by keys.
void OpenTheDialog(platform::HeadlessBackend& b) {
    b.key(VK_MENU);
    b.key(VK_DOWN);
    b.key(VK_RETURN);
}

// A layer on a headless backend for a run of the program in `folder`, with no book open, as
// the program starts.
platform::HeadlessBackend& StartProgram(const std::filesystem::path& folder) {
    std::filesystem::current_path(folder);
    FileOpen = 0;
    FileName[0] = '\0';
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& backend = *owned;
    platform::StartLayer(std::move(owned));
    return backend;
}

Figures TimeBook(const std::filesystem::path& book) {
    platform::HeadlessBackend& backend = StartProgram(book.parent_path());

    Figures figures;
    Clock::time_point asked;
    double* waiting = nullptr; // the figure the next present of the main window gives
    backend.setPresentObserver([&](platform::NativeWindow window) {
        if (waiting != nullptr && window == backend.mainWindow()) {
            *waiting = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            waiting = nullptr;
        }
    });
    const auto expect = [&](double* figure) {
        waiting = figure;
        asked = Clock::now();
    };
    backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); }); // the startup box
    backend.addStep(OpenTheDialog);
    backend.addStep([&](platform::HeadlessBackend& b) {
        SetDlgItemText(platform::WindowOfNative(b.keyboardWindow()), 16, book.filename().c_str());
        expect(&figures.firstPageMs);
        b.key(VK_RETURN);
    });
    // A step is played only once the pass beside the loop is over.
    backend.addStep([&](platform::HeadlessBackend& b) {
        figures.passMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        figures.totalLines = nTotalLine;
        figures.charsPerLine = nCharPerLine;
        figures.rssKib64 = bench::ResidentKib();
        figures.indexKib = bench::IndexKib();
        figures.boundKib = bench::IndexBoundKib();
        b.resize(b.mainWindow(), 700, 500);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        expect(&figures.relayoutMs);
        b.resize(b.mainWindow(), 600, 500);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        expect(&figures.relayoutOneMs);
        b.resize(b.mainWindow(), 20, 500); // one character a line
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        figures.rssKib1 = bench::ResidentKib();
        platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
    });
    char cmdline[] = "";
    WINMAIN(kProgramInstance, HINSTANCE{}, cmdline, SW_SHOWNORMAL);
    platform::StopLayer();
    return figures;
}

// A Close during the pass over a large book, and a small one opened right after it: how soon
// the loop runs again, what the program holds once the book is closed, and how soon the small
// book shows.
struct AfterClose {
    double stopMs = -1, firstPageAfterBigMs = -1;
    long rssBeforeOpenKib = -1, rssAfterCloseKib = -1;
};

AfterClose TimeCloseAndReopen(const std::filesystem::path& large,
                              const std::filesystem::path& small) {
    platform::HeadlessBackend& backend = StartProgram(large.parent_path());

    AfterClose figures;
    Clock::time_point asked;
    double* waiting = nullptr;
    bool closeOnFirstPage = false;
    backend.setPresentObserver([&](platform::NativeWindow window) {
        if (window != backend.mainWindow())
            return;
        if (closeOnFirstPage) { // the large book's first page: the pass has just begun
            closeOnFirstPage = false;
            const HWND hwnd = platform::WindowOfNative(window);
            PostMessage(hwnd, WM_COMMAND, GetMenuItemID(GetSubMenu(GetMenu(hwnd), 0), 1), 0);
            waiting = &figures.stopMs; // the Close's empty page
            asked = Clock::now();
        } else if (waiting != nullptr) {
            *waiting = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            waiting = nullptr;
        }
    });
    backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); }); // the startup box
    backend.addStep([&](platform::HeadlessBackend& b) {
        figures.rssBeforeOpenKib = bench::ResidentKib();
        OpenTheDialog(b);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        SetDlgItemText(platform::WindowOfNative(b.keyboardWindow()), 16, large.filename().c_str());
        closeOnFirstPage = true;
        b.key(VK_RETURN);
    });
    // Played once the stopped pass and the index let go have ended.
    backend.addStep([&](platform::HeadlessBackend& b) {
        figures.rssAfterCloseKib = bench::ResidentKib();
        OpenTheDialog(b);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        SetDlgItemText(platform::WindowOfNative(b.keyboardWindow()), 16, small.string().c_str());
        waiting = &figures.firstPageAfterBigMs;
        asked = Clock::now();
        b.key(VK_RETURN);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
    });
    char cmdline[] = "";
    WINMAIN(kProgramInstance, HINSTANCE{}, cmdline, SW_SHOWNORMAL);
    platform::StopLayer();
    return figures;
}

// A page down pressed kPresses times from the middle of the book, by Page Down or by the wheel
// turned a page's worth of notches at once, each press timed from its input to the main
// window's next present: the median and the slowest, the slowest of the press's own thread on
// the CPU, and each press more than twice as slow as the median with what made it so.
struct PageFigures {
    double medianMs = -1, slowestMs = -1, slowestCpuMs = -1;
    int preempted = 0; // presses during which the kernel gave the CPU to another program
    bool realTime = false;
    std::vector<std::string> slowPresses;
};

constexpr int kPresses = 200;

enum class PageBy { Key, Wheel };

// The wheel's notches that scroll a page, or as near as whole notches come.
int WheelNotchesOfAPage() {
    return std::max(nLinePerScreen / platform::kWheelLinesPerNotch, 1);
}

double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long InvoluntarySwitches() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

struct Press {
    double wallMs, cpuMs;
    bool preempted;
};

PageFigures TimePages(const std::filesystem::path& book, PageBy by) {
    platform::HeadlessBackend& backend = StartProgram(book.parent_path());
    std::vector<Press> presses;
    Clock::time_point asked;
    double cpuAsked = 0;
    long switchesAsked = 0;
    bool waiting = false;
    backend.setPresentObserver([&](platform::NativeWindow window) {
        if (waiting && window == backend.mainWindow()) {
            presses.push_back(
                {std::chrono::duration<double, std::milli>(Clock::now() - asked).count(),
                 ThreadCpuMs() - cpuAsked, InvoluntarySwitches() > switchesAsked});
            waiting = false;
        }
    });
    PageFigures figures;
    backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); }); // the startup box
    // Played once the pass is over: the view to the middle, as the thumb puts it there.
    backend.addStep([&](platform::HeadlessBackend& b) {
        SendMessage(platform::WindowOfNative(b.mainWindow()), WM_VSCROLL, SB_THUMBPOSITION,
                    nTotalLine / 2);
        figures.realTime = bench::SetRealTimePriority(true);
    });
    for (int n = 0; n < kPresses; ++n)
        backend.addStep([&](platform::HeadlessBackend& b) {
            waiting = true;
            switchesAsked = InvoluntarySwitches();
            cpuAsked = ThreadCpuMs();
            asked = Clock::now();
            if (by == PageBy::Key)
                b.key(VK_NEXT);
            else
                platform::WheelClient(b, platform::WindowOfNative(b.mainWindow()), {20, 10},
                                      -WheelNotchesOfAPage());
        });
    backend.addStep([&](platform::HeadlessBackend& b) {
        if (figures.realTime)
            bench::SetRealTimePriority(false);
        platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
    });
    std::string cmdline = book.filename().string();
    WINMAIN(kProgramInstance, HINSTANCE{}, cmdline.data(), SW_SHOWNORMAL);
    platform::StopLayer();
    if (presses.empty())
        return figures;
    std::vector<double> walls, cpus;
    for (const Press& press : presses) {
        walls.push_back(press.wallMs);
        cpus.push_back(press.cpuMs);
        figures.preempted += press.preempted;
    }
    std::sort(walls.begin(), walls.end());
    figures.medianMs = walls[walls.size() / 2];
    figures.slowestMs = walls.back();
    figures.slowestCpuMs = *std::max_element(cpus.begin(), cpus.end());
    for (std::size_t n = 0; n < presses.size(); ++n)
        if (presses[n].wallMs > 2 * figures.medianMs) {
            char line[160];
            std::snprintf(line, sizeof line, "press %zu: %.3f ms, %.3f ms of it on the CPU%s",
                          n + 1, presses[n].wallMs, presses[n].cpuMs,
                          presses[n].preempted ? ", the CPU taken by another program meanwhile"
                                               : "");
            figures.slowPresses.emplace_back(line);
        }
    return figures;
}

// Where every run keeps its places: a folder of the bench's own, never the user's.
const std::filesystem::path kState = std::filesystem::temp_directory_path() / "vantrel-bench-state";

// The book left in its middle in one run; in the next, Enter on it as the first of the last
// books, timed to the main window's present that shows that place.
double TimeLastBook(const std::filesystem::path& book) {
    std::filesystem::remove_all(kState);
    long long nLeftAt = 0; // the text line at the top
    {
        platform::HeadlessBackend& backend = StartProgram(book.parent_path());
        backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); });
        // Played once the pass is over.
        backend.addStep([&](platform::HeadlessBackend& b) {
            SendMessage(platform::WindowOfNative(b.mainWindow()), WM_VSCROLL, SB_THUMBPOSITION,
                        nTotalLine / 2);
            nLeftAt = TopTextLine();
            platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
        });
        std::string cmdline = book.filename().string();
        WINMAIN(kProgramInstance, HINSTANCE{}, cmdline.data(), SW_SHOWNORMAL);
        platform::StopLayer();
    }
    platform::HeadlessBackend& backend = StartProgram(book.parent_path());
    double ms = -1;
    Clock::time_point asked;
    bool waiting = false;
    backend.setPresentObserver([&](platform::NativeWindow window) {
        if (waiting && window == backend.mainWindow() && FileOpen && nTopLine > 0 &&
            TopTextLine() == nLeftAt) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            waiting = false;
        }
    });
    backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); }); // the startup box
    // File opens on Open; Close, Read As and then the first of the last books, past the line.
    backend.addStep([](platform::HeadlessBackend& b) {
        b.key(VK_MENU);
        for (int n = 0; n < 4; ++n)
            b.key(VK_DOWN);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        waiting = true;
        asked = Clock::now();
        b.key(VK_RETURN);
    });
    backend.addStep([](platform::HeadlessBackend& b) {
        platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
    });
    char cmdline[] = "";
    WINMAIN(kProgramInstance, HINSTANCE{}, cmdline, SW_SHOWNORMAL);
    platform::StopLayer();
    return ms;
}

void ReportLastBook(const char* name, double ms) {
    std::printf("last_book_ms_%s: %.3f (Enter on the last book to its place, the middle, on "
                "screen)\n",
                name, ms);
}

void ReportPages(const char* name, const PageFigures& keys, const PageFigures& wheel) {
    const auto report = [&](const char* figure, const char* how, const PageFigures& figures) {
        std::printf("%s_%s: %.3f (median of %d %s to the presented page; slowest %.3f, %.2f x the "
                    "median; slowest on the CPU %.3f; %d preempted; %s)\n",
                    figure, name, figures.medianMs, kPresses, how, figures.slowestMs,
                    figures.slowestMs / figures.medianMs, figures.slowestCpuMs, figures.preempted,
                    figures.realTime ? "at a real-time priority"
                                     : "at the usual priority, other programs' turns counted");
        for (const std::string& press : figures.slowPresses)
            std::printf("  slow %s\n", press.c_str());
    };
    report("key_page_ms", "Page Downs", keys);
    report("wheel_page_ms", "wheel turns of a page", wheel);
}

void Report(const char* name, const Figures& figures) {
    std::printf("first_page_ms_%s: %.3f\n", name, figures.firstPageMs);
    std::printf("pass_ms_%s: %.1f (%d screen lines at %d a line)\n", name, figures.passMs,
                figures.totalLines, figures.charsPerLine);
    std::printf("relayout_ms_%s: %.3f (a new width, first screen painted)\n", name,
                figures.relayoutMs);
    std::printf("relayout_ms_%s_1: %.3f (one character a line)\n", name, figures.relayoutOneMs);
    std::printf("rss_kib_%s_64: %ld\n", name, figures.rssKib64);
    std::printf("rss_kib_%s_1: %ld\n", name, figures.rssKib1);
    std::printf("index_kib_%s: %ld (it may hold %ld)\n", name, figures.indexKib, figures.boundKib);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::filesystem::current_path();
    ::setenv("XDG_STATE_HOME", kState.c_str(), 1);
    if (argc > 1) {
        const auto book = std::filesystem::absolute(argv[1]);
        Report("book", TimeBook(book));
        ReportPages("book", TimePages(book, PageBy::Key), TimePages(book, PageBy::Wheel));
        ReportLastBook("book", TimeLastBook(book));
        std::filesystem::remove_all(kState);
        return 0;
    }
    const std::filesystem::path small = "/tmp/vantrel-bench-100MiB.gb";
    const std::filesystem::path large = "/tmp/vantrel-bench-2GiB.gb";
    bench::WriteBenchText(small, 100LL << 20);
    bench::WriteBenchText(large, 2LL << 30);
    // The first run in the process also brings the glyphs it paints into memory; the figures
    // are those of a run after it.
    TimeBook(small);
    const Figures smallFigures = TimeBook(small);
    Report("100MiB", smallFigures);
    // The same book as today's systems write it, each read its own way.
    const std::filesystem::path smallLf = "/tmp/vantrel-bench-100MiB-lf.gb";
    const std::filesystem::path smallUtf8 = "/tmp/vantrel-bench-100MiB-utf8.txt";
    bench::WriteConvertedBook(small, smallLf, bench::BookForm::Gb2312Lf);
    bench::WriteConvertedBook(small, smallUtf8, bench::BookForm::Utf8Lf);
    // Each timed as the CR LF book is, after a first run; that first run, which also makes
    // what its reading makes once in a process, is printed as well.
    const double lfFirstMs = TimeBook(smallLf).firstPageMs;
    const Figures lfFigures = TimeBook(smallLf);
    Report("100MiB_lf", lfFigures);
    const double utf8FirstMs = TimeBook(smallUtf8).firstPageMs;
    const Figures utf8Figures = TimeBook(smallUtf8);
    Report("100MiB_utf8", utf8Figures);
    std::printf("first_page_ms_100MiB_lf_first_run: %.3f, first_page_ms_100MiB_utf8_first_run: "
                "%.3f (the first open of each form in the process)\n",
                lfFirstMs, utf8FirstMs);
    std::printf(
        "first_page_ratio_lf: %.2f, first_page_ratio_utf8: %.2f (against first_page_ms_100MiB)\n",
        lfFigures.firstPageMs / smallFigures.firstPageMs,
        utf8Figures.firstPageMs / smallFigures.firstPageMs);
    // And in the forms of the other readings, beside the CR LF book of the same run.
    for (const bench::OtherForm& other : bench::kOtherForms) {
        const std::filesystem::path path = bench::WriteOtherForm(small, other);
        TimeBook(path);
        const Figures figures = TimeBook(path);
        Report((std::string("100MiB_") + other.name).c_str(), figures);
        std::printf("first_page_ratio_%s: %.2f (against first_page_ms_100MiB)\n", other.name,
                    figures.firstPageMs / smallFigures.firstPageMs);
    }
    Report("2GiB", TimeBook(large));
    const AfterClose after = TimeCloseAndReopen(large, small);
    std::printf("stop_ms: %.3f (Close during the 2 GiB pass to the loop painting again)\n",
                after.stopMs);
    std::printf("rss_before_open_kib: %ld\n", after.rssBeforeOpenKib);
    std::printf("rss_after_close_kib: %ld (%+ld against the size before the Open)\n",
                after.rssAfterCloseKib, after.rssAfterCloseKib - after.rssBeforeOpenKib);
    std::printf("first_page_after_big_ms: %.3f (%.2f times first_page_ms_100MiB)\n",
                after.firstPageAfterBigMs, after.firstPageAfterBigMs / smallFigures.firstPageMs);
    ReportPages("100MiB", TimePages(small, PageBy::Key), TimePages(small, PageBy::Wheel));
    ReportPages("2GiB", TimePages(large, PageBy::Key), TimePages(large, PageBy::Wheel));
    ReportLastBook("100MiB", TimeLastBook(small));
    ReportLastBook("2GiB", TimeLastBook(large));
    // A pass that found no thread ran on the loop's thread: every figure above waited for it.
    std::printf("passes_on_loop_thread: %d (passes beside the loop that found no thread)\n",
                PassesRunOnLoop());
    std::filesystem::current_path(started);
    std::filesystem::remove_all(kState);
    return 0;
}
