// The layout and the paint together, on any bytes in a client of any size up to 1400 x 400: the
// program's own window procedure hears of the size, the Open, a thumb drag and the paint, on the
// headless backend. Afterwards the line table must be valid, the view must fit the client, and
// the client must hold exactly the screen lines the table names, red on white, nothing right of
// the line bitmap's 1024 columns or below the last whole line, and the stand-in box for every
// glyph number the store does not hold.
//
// Input: client width (2 bytes, little-endian, modulo 1401), client height (2 bytes, modulo
// 401), where to drag the thumb (1 byte, 0 the top to 255 the bottom), then the file.
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/layer_start.h"
#include "platform/resources/resources.h"
#include "platform/win.h"
#include "shell/winmain.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/painted_text.h"
#include "tests/support/white_window_class.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMostWidth = 1400;
constexpr int kMostHeight = 400;
constexpr int kHeaderBytes = 5;
constexpr int kBitmapColumns = nMaxCharPerLine * xPixelPerChar;

// The checks below are the judge, not what is fuzzed: their branches are not counted as
// coverage, so the fuzzer spends its time on the program's, and a client of pixels goes fast.
#define CHECKER [[clang::no_sanitize("coverage")]]

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "paint fuzz: %s\n", why.c_str());
    std::abort();
}

const std::string& ScratchPath() {
    static const std::string path = "/tmp/vantrel-paint-fuzz-" + std::to_string(::getpid()) + ".gb";
    return path;
}

// The program's own procedure, but for its creation (the startup box, the glyph store: done
// once for the whole run) and its destruction (which would end a message loop we never run).
LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return 0;
    if (message == WM_DESTROY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return WNDPROC(hwnd, message, wParam, lParam);
}

void StartOnce() {
    static bool started = false;
    if (started)
        return;
    started = true;
    // The name first, so that the removal, registered after it, runs before its destructor.
    ScratchPath();
    std::atexit([] { std::remove(ScratchPath().c_str()); });
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>(kMostWidth + 100, 600));
    LoadGlyphStore(kProgramInstance);
    testing_support::RegisterWhiteWindowClass("paintfuzz", MainWindowProc);
}

// Image::at, but inside the checks, so that it is not counted either.
CHECKER std::uint32_t PixelAt(const platform::Image& image, int x, int y) {
    return image.pixels.data()[static_cast<std::size_t>(y) * image.width + x];
}

// Which offsets begin a character (or a line end): every unit from the start, as the reading the
// Open chose divides the text byte by byte.
CHECKER std::vector<bool> CharacterStarts(const std::string& bytes) {
    std::vector<bool> starts(bytes.size() + 1, false);
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    starts[0] = true;
    std::size_t at = std::min(testing_support::ByteWiseTextStart(FileReading), bytes.size());
    while (at < bytes.size()) {
        starts[at] = true;
        const testing_support::ByteWiseUnit unit =
            testing_support::ByteWiseUnitAt(FileReading, text, bytes.size(), at);
        if (unit.length == 0)
            return starts;
        at += unit.length;
    }
    starts[at] = true;
    return starts;
}

CHECKER void CheckLineTable(const std::string& bytes) {
    if (nTotalLine < 1 || static_cast<std::size_t>(nTotalLine) > fpLine.size())
        Fail("nTotalLine is " + std::to_string(nTotalLine));
    if (fpLine[0] != 0)
        Fail("the first screen line does not begin at offset 0");
    const std::vector<bool> starts = CharacterStarts(bytes);
    for (int k = 0; k < nTotalLine; ++k) {
        const std::int32_t at = fpLine[static_cast<std::size_t>(k)];
        if (k > 0 && at < fpLine[static_cast<std::size_t>(k) - 1])
            Fail("entry " + std::to_string(k) + " lies before the one above it");
        if (at < 0 || static_cast<std::size_t>(at) > bytes.size())
            Fail("entry " + std::to_string(k) + " lies outside the file");
        if (!starts[static_cast<std::size_t>(at)])
            Fail("entry " + std::to_string(k) + " begins inside a character");
    }
}

// The view the program keeps must be the one the client it was told of allows.
CHECKER void CheckView(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (cxClient != client.right || cyClient != client.bottom)
        Fail("the view was told of a client of " + std::to_string(cxClient) + " x " +
             std::to_string(cyClient) + ", the window's is " + std::to_string(client.right) +
             " x " + std::to_string(client.bottom));
    const int charsPerLine =
        std::min(static_cast<int>(client.right) / xPixelPerChar, nMaxCharPerLine);
    if (nCharPerLine != charsPerLine || nLinePerScreen != client.bottom / yPixelPerChar)
        Fail("the view lays out " + std::to_string(nCharPerLine) + " x " +
             std::to_string(nLinePerScreen) + " in that client");
    if (nTopLine < 0 || (nTopLine > 0 && nTopLine > nTotalLine - nLinePerScreen))
        Fail("the top line " + std::to_string(nTopLine) + " is past the bottom");
}

// Only ink and paper; paper right of the line bitmap, in the two rows under each line and under
// the last whole line shown.
CHECKER void CheckInkStaysInItsCells(const platform::Image& image) {
    const int linesShown = std::max(0, std::min(nLinePerScreen, nTotalLine - nTopLine));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = PixelAt(image, x, y);
            if (pixel != testing_support::kInk && pixel != testing_support::kPaper)
                Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") is neither red nor white");
            const bool outsideCells =
                x >= kBitmapColumns || y % yPixelPerChar >= 16 || y >= linesShown * yPixelPerChar;
            if (pixel == testing_support::kInk && outsideCells)
                Fail("ink at (" + std::to_string(x) + ", " + std::to_string(y) + ") with " +
                     std::to_string(linesShown) + " lines shown");
        }
}

// Every character that no store has a glyph of, from whatever bytes, shows the stand-in box.
CHECKER void CheckStandIns(const std::string& bytes, const platform::Image& image) {
    for (int n = 0; n < nLinePerScreen && nTopLine + n < nTotalLine; ++n) {
        const std::vector<const BYTE*> glyphs = testing_support::GlyphsOfLine(
            bytes, static_cast<std::size_t>(fpLine[static_cast<std::size_t>(nTopLine + n)]),
            nCharPerLine, FileReading);
        for (std::size_t k = 0; k < glyphs.size(); ++k) {
            if (glyphs[k] != StandInGlyph)
                continue;
            for (int row = 0; row < 16 && n * yPixelPerChar + row < image.height; ++row)
                for (int col = 0;
                     col < 16 && static_cast<int>(k) * xPixelPerChar + col < image.width; ++col) {
                    const bool ink = StandInGlyph[row * 2 + col / 8] & (0x80 >> (col % 8));
                    const std::uint32_t pixel = PixelAt(
                        image, static_cast<int>(k) * xPixelPerChar + col, n * yPixelPerChar + row);
                    if ((pixel == testing_support::kInk) != ink)
                        Fail("the character in screen line " + std::to_string(n) + " cell " +
                             std::to_string(k) + " is not the stand-in");
                }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes)
        return -1;
    StartOnce();
    const int width = (data[0] | data[1] << 8) % (kMostWidth + 1);
    const int height = (data[2] | data[3] << 8) % (kMostHeight + 1);
    const int drag = data[4];
    const std::string bytes(reinterpret_cast<const char*>(data) + kHeaderBytes,
                            size - kHeaderBytes);
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
        Fail("cannot write " + ScratchPath());
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    // As the program runs: its window comes with no file open; the Open dialog leaves a name
    // and FileOpen and ResetView follows, and the pass it starts ends; the user drags the thumb;
    // the window paints.
    FileOpen = 0;
    FileName[0] = '\0';
    HWND hwnd = CreateWindow("paintfuzz", "Vantrel", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                             nullptr, nullptr, kProgramInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    std::strcpy(FileName, ScratchPath().c_str());
    FileOpen = 1;
    ResetView(hwnd);
    // The first screen is there; the rest follows when the pass over the file ends.
    MSG msg;
    while (DocumentIndexPending() && GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    const int bottom = nTotalLine - nLinePerScreen;
    if (bottom > 0 && drag > 0) {
        SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, bottom * drag / 255);
        SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    }
    UpdateWindow(hwnd);

    CheckLineTable(bytes);
    CheckView(hwnd);
    const platform::Image image = platform::ClientImage(hwnd);
    CheckInkStaysInItsCells(image);
    CheckStandIns(bytes, image);
    const std::string difference =
        testing_support::DifferenceFromExpected(bytes, image.pixels, image.width, image.height);
    if (!difference.empty())
        Fail("the client is not the screen lines of the table: " + difference);
    DestroyWindow(hwnd);
    // The layer lets a destroyed window go when the next message is taken, as a loop would.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    return 0;
}
