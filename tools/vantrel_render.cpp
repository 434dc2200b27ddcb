// Paints one window's worth of a document's screen lines into a PNG, with no display: the
// viewer's own layout, conversion, glyph store and paint, in a window of the headless backend.
//
//   vantrel-render FILE [--width PIXELS] [--height PIXELS] [--top LINE] -o PAGE.png
//
// The page is the client area of a window of that size: without a size, that of a new main
// window of the viewer on the headless screen; the lines from screen line LINE on (0 without).
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/core/inspection.h"
#include "platform/core/layer.h"
#include "platform/core/metrics.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png_file.h"
#include "platform/win.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: vantrel-render FILE [--width PIXELS] [--height PIXELS] [--top LINE] -o PAGE.png\n";

struct Request {
    std::string fileName, pngName;
    std::optional<int> width, height;
    int top = 0;
};

// A whole decimal number from `lowest` to `highest`, nothing else.
std::optional<int> numberIn(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

std::optional<Request> parseCommandLine(int argc, char** argv) {
    Request request;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool valued = argument == "--width" || argument == "--height" ||
                            argument == "--top" || argument == "-o";
        if (valued && i + 1 == argc)
            return std::nullopt;
        if (argument == "--width" || argument == "--height") {
            const auto side = numberIn(argv[++i], 1, platform::kLargestWindowSide);
            if (!side)
                return std::nullopt;
            (argument == "--width" ? request.width : request.height) = side;
        } else if (argument == "--top") {
            const auto top = numberIn(argv[++i], 0, INT_MAX);
            if (!top)
                return std::nullopt;
            request.top = *top;
        } else if (argument == "-o") {
            request.pngName = argv[++i];
        } else if (argument.starts_with('-') || argument.empty() || !request.fileName.empty()) {
            return std::nullopt;
        } else {
            request.fileName = argument;
        }
    }
    if (request.fileName.empty() || request.pngName.empty())
        return std::nullopt;
    return request;
}

// The page's window: sized as the viewer's main window is, painted as it is.
LRESULT PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        ResizeView(hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        PaintView(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window class of the page, with or without the viewer's menu bar.
void registerClass(LPCSTR name, LPCSTR menuName) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PageProc;
    windowClass.hInstance = kProgramInstance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
}

// The client of a new main window of the viewer: made as WINMAIN makes it, with its menu bar,
// where the layer places it by default, then dropped.
RECT newMainWindowClient() {
    const HWND hwnd =
        CreateWindow("measure", "Vantrel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, kProgramInstance, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    DestroyWindow(hwnd);
    return client;
}

// The layer runs; the page is painted and written. 0, or the exit code of a failure.
int renderPage(const Request& request) {
    OFSTRUCT of;
    if (OpenFile(request.fileName.c_str(), &of, OF_EXIST) == -1) {
        std::fprintf(stderr, "vantrel-render: %s: not a readable file\n", request.fileName.c_str());
        return 1;
    }
    registerClass("measure", "menudef");
    registerClass("page", nullptr);
    const RECT client = newMainWindowClient();
    const int width = request.width.value_or(static_cast<int>(client.right));
    const int height = request.height.value_or(static_cast<int>(client.bottom));
    LoadGlyphStore(kProgramInstance);
    // The window is made while no file is open, so that laying out gives it no scroll bar: the
    // page is all of the client.
    const HWND hwnd = CreateWindow("page", "Vantrel", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                   nullptr, nullptr, kProgramInstance, nullptr);
    lstrcpy(FileName, of.szPathName);
    FileOpen = 1;
    SetLineTable();
    nTopLine = request.top;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (!platform::WritePng(request.pngName, platform::ClientImage(hwnd))) {
        std::fprintf(stderr, "vantrel-render: %s: cannot be written\n", request.pngName.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto request = parseCommandLine(argc, argv);
    if (!request) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>());
    const int result = renderPage(*request);
    platform::StopLayer();
    return result;
}
