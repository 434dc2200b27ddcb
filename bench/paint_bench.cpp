// How long one full paint of a tall, wide window of hanzi takes on the headless backend, against
// the floor of filling that window's pixels once; and what the program holds in memory with a
// 100 MiB book open.
#include "bench/bench_memory.h"
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "bench/index_size.h"
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An odd count has a middle run, so the median can be a time that was measured.
constexpr int kRuns = 21;
// The width is exactly one line bitmap: 64 cells of 16 pixels.
constexpr int kWidth = 1024, kHeight = 1080;
constexpr int kLines = 60, kCharsPerLine = 64;

// Sixty lines of 64 hanzi each.
std::string WriteHanziPage() {
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        for (int c = 0; c < kCharsPerLine; ++c) {
            text.push_back(static_cast<char>(0xB0 + (line + c) % 72));
            text.push_back(static_cast<char>(0xA1 + (line * 7 + c) % 94));
        }
        text += "\r\n";
    }
    const std::string path = "/tmp/vantrel-bench-page.gb";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Does no painting of its own: main calls PaintView directly, which keeps message dispatch out of
// the timed run.
LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASS wndclass;
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = PlainWindowProc;
    wndclass.hInstance = kProgramInstance;
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszClassName = "bench";
    RegisterClass(&wndclass);
    RECT frame{0, 0, kWidth, kHeight};
    HWND hwnd = CreateWindow("bench", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             kProgramInstance, nullptr);
    GetClientRect(hwnd, &frame);
    // A client of another size is only reported; the run goes on, but its figures would no longer
    // be for the full area.
    if (frame.right != kWidth || frame.bottom != kHeight)
        std::fprintf(stderr, "paint_bench: client is %ld x %ld\n", static_cast<long>(frame.right),
                     static_cast<long>(frame.bottom));
    return hwnd;
}

// Sets the globals PaintView reads, in place of the Open dialog. nCharPerLine must be set before
// the call, since the line table is made for that width.
void Open(const std::string& path) {
    std::strcpy(FileName, path.c_str());
    FileOpen = 1;
    SetLineTable(nCharPerLine);
    nTopLine = 0;
}

} // namespace

int main() {
    // Taken before the layer and the glyph store are started, so it holds neither.
    const long startRss = bench::ResidentKib();
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>(kWidth, kHeight));
    // Must precede the first paint: FindGlyph adds its offsets to the blob pointers set here.
    LoadGlyphStore(kProgramInstance);
    HWND hwnd = MakeWindow();
    // The window procedure handles no WM_SIZE, so the view's measures are set by hand.
    cxClient = kWidth;
    cyClient = kHeight;
    nCharPerLine = kCharsPerLine;
    nLinePerScreen = kHeight / yPixelPerChar;
    Open(WriteHanziPage());

    const double paint = bench::MedianMilliseconds(kRuns, [&] {
        // EndPaint validates the window, so without this each later run would paint into an empty
        // clip region. TRUE puts the background erase into the time too.
        InvalidateRect(hwnd, nullptr, TRUE);
        PaintView(hwnd);
    });
    // Declared outside the block because the ratio needs it after the surface is freed.
    double fill;
    { // gone again before the memory is measured
        std::vector<std::uint32_t> surface(static_cast<std::size_t>(kWidth) * kHeight);
        fill = bench::MedianMilliseconds(kRuns, [&] {
            std::memset(surface.data(), 0xFF, surface.size() * sizeof surface[0]);
            asm volatile("" : : "r"(surface.data()) : "memory"); // keep the fill
        });
    }

    const std::string book = "/tmp/vantrel-bench-100MiB.gb";
    bench::WriteBenchText(book, 100LL << 20);
    Open(book);
    // One paint with the book open, so that the memory painting needs is counted in the figure
    // below.
    InvalidateRect(hwnd, nullptr, TRUE);
    PaintView(hwnd);
    const long rss = bench::ResidentKib();
    // 7426 glyphs of 32 bytes come to 232 KiB, rounded down.
    const long store = static_cast<long>(nGlyphCount) * cbGlyph / 1024;
    // The line table holds nothing of its own: its entries come from the document index.
    const long index = bench::IndexKib();
    // 2 x 1024 x 1080 pixels of 4 bytes are 8640 KiB.
    const long surfaces = 2L * kWidth * kHeight * 4 / 1024; // the window's and the screen's

    std::printf("paint_ms: %.3f\n", paint);
    std::printf("fill_ms: %.3f\n", fill);
    std::printf("paint_ratio: %.2f\n", paint / fill);
    std::printf("rss_kib with the 100 MiB book open: %ld (glyph store %ld, document index %ld, "
                "surfaces %ld)\n",
                rss, store, index, surfaces);
    // The starting figure is printed as a part of the remainder and is not subtracted from it.
    std::printf("rss_beyond_store_index_surfaces_kib: %ld (of which %ld the process had at its "
                "start: code and libraries)\n",
                rss - store - index - surfaces, startRss);
    platform::StopLayer();
    return 0;
}
