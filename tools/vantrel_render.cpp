// Paints one window's worth of a document's screen lines into a PNG, with no display: the
// viewer's own layout, conversion, glyph store and paint, in a window of the headless backend.
//
//   vantrel-render [--width PIXELS] [--height PIXELS] [--top LINE] [--reading NAME]
//                  -o PAGE.png [--] FILE
//
// The page is the client area of a window of that size: without a size, that of a new main
// window of the viewer on the headless screen; the lines from screen line LINE on (0 without);
// read in the reading NAME, as File / Read As... reads it (the one its bytes choose without).
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/base/metrics.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png_file.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"
#include "tools/page_file.h"
#include "tools/render_command_line.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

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

// The last screen line that shows any of the file at the current width: the entry that a final
// line end starts is empty, and so is every page from it on. An empty file still has its page,
// blank, from line 0.
int lastLineShowingText(const char* path) {
    std::error_code error;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, error));
    int last = nTotalLine - 1;
    while (!error && last > 0 && fpLine[last] >= size)
        --last;
    return last > 0 ? last : 0;
}

// The layer runs; the page is painted and written. 0, or the exit code of a failure.
int renderPage(const render::PageRequest& request) {
    OFSTRUCT of;
    if (OpenFile(request.fileName.c_str(), &of, OF_EXIST | OF_SYSTEMNAME) == -1) {
        std::fprintf(stderr, "vantrel-render: %s: not a readable file\n", request.fileName.c_str());
        return 1;
    }
    if (render::SameFile(of.szPathName, request.pageName)) {
        std::fprintf(stderr,
                     "vantrel-render: %s: is the file being painted; the page would replace it\n",
                     request.pageName.c_str());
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
    FileReadChoice = request.reading;
    SetLineTable(nCharPerLine);
    const int lastTop = lastLineShowingText(of.szPathName);
    if (request.top > lastTop) {
        std::fprintf(stderr,
                     "vantrel-render: --top: %d is past the end; at this width the last "
                     "screen line is %d\n",
                     request.top, lastTop);
        return 1;
    }
    nTopLine = request.top;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (const auto failure = render::WritePage(request.pageName, platform::ClientImage(hwnd))) {
        std::fprintf(stderr, "vantrel-render: %s: %s\n", request.pageName.c_str(),
                     failure->c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const render::CommandLine line = render::ParseCommandLine(argc, argv);
    switch (line.kind) {
    case render::CommandLine::Kind::Help: {
        char names[cbReadChoiceNames];
        ListReadChoiceNames(names);
        std::printf(render::kHelp, names);
        return 0;
    }
    case render::CommandLine::Kind::Bad:
        std::fputs(render::kUsage, stderr);
        return 2;
    case render::CommandLine::Kind::Render:
        break;
    }
    // Past a limit on file sizes a write then fails, and the page's temporary file is removed,
    // instead of the process being killed with it left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>());
    const int result = renderPage(line.page);
    platform::StopLayer();
    return result;
}
