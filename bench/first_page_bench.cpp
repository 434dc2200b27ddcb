// How soon a book shows: from the Enter that ends the Open dialog to the first screen painted,
// and from a new width to the first screen painted at it, in the whole program on the headless
// backend; with how long the pass over the book takes beside it and what the program holds
// once it is over.
#include "bench/bench_memory.h"
#include "bench/bench_text.h"
#include "bench/index_size.h"
#include "layout/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "platform/core/inspection.h"
#include "platform/core/layer.h"
#include "platform/core/virtualkeys.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_actions.h"
#include "platform/win.h"
#include "shell/winmain.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double firstPageMs = -1, passMs = -1, relayoutMs = -1, relayoutOneMs = -1;
    long rssKib64 = -1, rssKib1 = -1, indexKib = -1, boundKib = -1;
    int totalLines = 0;
};

Figures TimeBook(const std::filesystem::path& book) {
    std::filesystem::current_path(book.parent_path());
    FileOpen = 0; // as the program starts: the book before is closed
    FileName[0] = '\0';
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& backend = *owned;
    platform::StartLayer(std::move(owned));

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
    backend.addStep([](platform::HeadlessBackend& b) {
        b.key(VK_MENU);
        b.key(VK_DOWN);
        b.key(VK_RETURN);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        SetDlgItemText(platform::WindowOfNative(b.keyboardWindow()), 16, book.filename().c_str());
        expect(&figures.firstPageMs);
        b.key(VK_RETURN);
    });
    // A step is played only once the pass beside the loop is over.
    backend.addStep([&](platform::HeadlessBackend& b) {
        figures.passMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        figures.totalLines = nTotalLine;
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

void Report(const char* name, const Figures& figures) {
    std::printf("first_page_ms_%s: %.3f\n", name, figures.firstPageMs);
    std::printf("pass_ms_%s: %.1f (%d screen lines at 64)\n", name, figures.passMs,
                figures.totalLines);
    std::printf("relayout_ms_%s: %.3f (a new width, first screen painted)\n", name,
                figures.relayoutMs);
    std::printf("relayout_ms_%s_1: %.3f (one character a line)\n", name, figures.relayoutOneMs);
    std::printf("rss_kib_%s_64: %ld\n", name, figures.rssKib64);
    std::printf("rss_kib_%s_1: %ld\n", name, figures.rssKib1);
    std::printf("index_kib_%s: %ld (it may hold %ld: 12 bytes a text line and 16 MiB)\n", name,
                figures.indexKib, figures.boundKib);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::filesystem::current_path();
    if (argc > 1) {
        Report("book", TimeBook(std::filesystem::absolute(argv[1])));
        return 0;
    }
    const std::filesystem::path small = "/tmp/vantrel-bench-100MiB.gb";
    const std::filesystem::path large = "/tmp/vantrel-bench-2GiB.gb";
    bench::WriteBenchText(small, 100LL << 20);
    bench::WriteBenchText(large, 2LL << 30);
    // The first run in the process also brings the glyphs it paints into memory; the figures
    // are those of a run after it.
    TimeBook(small);
    Report("100MiB", TimeBook(small));
    Report("2GiB", TimeBook(large));
    std::filesystem::current_path(started);
    return 0;
}
