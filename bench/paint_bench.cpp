// How long one full paint of a tall, wide window of hanzi takes on the headless backend, against
// the floor of filling that window's pixels once; the same window of traditional hanzi, which
// GB2312 lacks and the second glyph store draws, against it, and the GB2312 page written in UTF-8
// to tell the reading's share from the store's; and what the program holds in memory with a
// 100 MiB book open.
#include "bench/bench_memory.h"
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "bench/index_size.h"
#include "document/docindex.h"
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "glyphs/secondstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/files/winnls.h"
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

// Sixty lines of 64 hanzi each, in GB2312 with CR LF line ends.
std::string HanziPage() {
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        for (int c = 0; c < kCharsPerLine; ++c) {
            text.push_back(static_cast<char>(0xB0 + (line + c) % 72));
            text.push_back(static_cast<char>(0xA1 + (line * 7 + c) % 94));
        }
        text += "\r\n";
    }
    return text;
}

std::string WritePage(const std::string& text, const char* name) {
    const std::string path = std::string("/tmp/vantrel-bench-page") + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string Utf8Of(const std::u16string& wide) {
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// A GB2312 text in UTF-8, its CR LF line ends kept.
std::string InUtf8(const std::string& gb) {
    std::u16string wide(gb.size(), u'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_GB2312, 0, gb.data(), static_cast<int>(gb.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return Utf8Of(wide);
}

// The same shape in UTF-8 of hanzi the second store draws (臺灣們風優 and their like), spread
// over the store as the GB2312 page is over its rows.
std::string TraditionalPage() {
    std::vector<char32_t> held;
    for (char32_t ch = 0x4E00; ch <= 0x9FFF; ++ch)
        if (FindCharGlyph(ch) != StandInGlyph)
            held.push_back(ch);
    std::u16string wide;
    for (int line = 0; line < kLines; ++line) {
        for (int c = 0; c < kCharsPerLine; ++c)
            wide.push_back(static_cast<char16_t>(
                held[(static_cast<std::size_t>(line) * 7919 + c * 104729) % held.size()]));
        wide += u"\r\n";
    }
    return Utf8Of(wide);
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
    const long startRss = bench::ResidentKib();
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>(kWidth, kHeight));
    LoadGlyphStore(kProgramInstance);
    if (lpSecondStore == nullptr) {
        std::fprintf(stderr, "paint_bench: the second store is not in the program\n");
        return 1;
    }
    HWND hwnd = MakeWindow();
    cxClient = kWidth;
    cyClient = kHeight;
    nCharPerLine = kCharsPerLine;
    nLinePerScreen = kHeight / yPixelPerChar;
    const auto paintOf = [&](const std::string& path) {
        Open(path);
        return bench::MedianMilliseconds(kRuns, [&] {
            InvalidateRect(hwnd, nullptr, TRUE);
            PaintView(hwnd);
        });
    };
    const std::string gb = HanziPage();
    const double paint = paintOf(WritePage(gb, ".gb"));
    const double paintUtf8 = paintOf(WritePage(InUtf8(gb), "-utf8.txt"));
    const double paintTraditional = paintOf(WritePage(TraditionalPage(), "-traditional.txt"));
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
    InvalidateRect(hwnd, nullptr, TRUE);
    PaintView(hwnd);
    const long rss = bench::ResidentKib();
    const long store = static_cast<long>(nGlyphCount) * cbGlyph / 1024;
    // The line table holds nothing of its own: its entries come from the document index.
    const long index = bench::IndexKib();
    const long surfaces = 2L * kWidth * kHeight * 4 / 1024; // the window's and the screen's

    std::printf("paint_ms: %.3f\n", paint);
    std::printf("fill_ms: %.3f\n", fill);
    std::printf("paint_ratio: %.2f\n", paint / fill);
    std::printf("paint_ms_utf8: %.3f (the same page in UTF-8)\n", paintUtf8);
    std::printf("paint_ms_traditional: %.3f (a page of the same size of hanzi GB2312 lacks, "
                "in UTF-8)\n",
                paintTraditional);
    std::printf("paint_ratio_traditional: %.2f (against paint_ms; goal at most 1.2; %.2f against "
                "paint_ms_utf8)\n",
                paintTraditional / paint, paintTraditional / paintUtf8);
    std::printf("rss_kib with the 100 MiB book open: %ld (glyph store %ld, document index %ld, "
                "surfaces %ld)\n",
                rss, store, index, surfaces);
    std::printf("rss_beyond_store_index_surfaces_kib: %ld (of which %ld the process had at its "
                "start: code and libraries)\n",
                rss - store - index - surfaces, startRss);
    platform::StopLayer();
    return 0;
}
