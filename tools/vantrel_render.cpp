// Paints one window's worth of a document's screen lines into a PNG, with no display: the
// viewer's own layout, conversion, glyph store and paint, in a window of the headless backend.
//
//   vantrel-render [--width PIXELS] [--height PIXELS] [--top LINE] [--reading NAME]
//                  -o PAGE.png [--] FILE
//   vantrel-render --thumbnail SIZE FILE PAGE.png
//
// The page is the client area of a window of that size: without a size, that of a new main
// window of the viewer on the headless screen; the lines from screen line LINE on (0 without);
// read in the reading NAME, as File / Read As... reads it (the one its bytes choose without).
// A thumbnail, as a file manager asks for one, is the first screen shrunk to fit SIZE x SIZE.
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/base/metrics.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png_file.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"
#include "tools/page_file.h"
#include "tools/page_thumbnail.h"
#include "tools/render_command_line.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

// A new main window of the viewer: made as WINMAIN makes it, with its menu bar, where the layer
// places it by default.
HWND newMainWindow() {
    return CreateWindow("main", "Vantrel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, kProgramInstance, nullptr);
}

// The page's window: without a size, a new main window, whose client is the page; with one, a
// window of no menu bar whose client is the size asked for, a side not asked for that of a new
// main window's client.
HWND makePageWindow(std::optional<int> width, std::optional<int> height) {
    if (!width && !height)
        return newMainWindow();
    RECT client{};
    if (!width || !height) {
        const HWND measure = newMainWindow();
        GetClientRect(measure, &client);
        DestroyWindow(measure);
    }
    return CreateWindow("page", "Vantrel", WS_OVERLAPPEDWINDOW, 0, 0,
                        width.value_or(static_cast<int>(client.right)),
                        height.value_or(static_cast<int>(client.bottom)), nullptr, nullptr,
                        kProgramInstance, nullptr);
}

// The last screen line that shows any of the file at the current width: the entry that a final
// line end starts is empty, and so is every page from it on. An empty file still has its page,
// blank, from line 0. Of a table laid out only as far as a page, the last of it.
int lastLineShowingText(const char* path) {
    std::error_code error;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, error));
    int last = nTotalLine - 1;
    while (!error && last > 0 && fpLine[last] >= size)
        --last;
    return last > 0 ? last : 0;
}

// A page within this many screens of the start is laid out from its lines alone, as the viewer
// lays out its first screen; one further on costs a pass over the whole book, which is cheaper
// than reading that far one character at a time.
constexpr int kFirstScreens = 64;

// The table laid out as far as the page from screen line `top` needs, and one line on, which
// tells whether the page is past the end; false when the book's file no longer opens.
bool layOutPage(int top) {
    const int nScreenLine = std::max(nLinePerScreen, 1);
    if (top < kFirstScreens * nScreenLine) {
        if (OpenNamedBook())
            LayOutLineTableStart(nCharPerLine, top + nScreenLine + 1);
    } else {
        SetLineTable(nCharPerLine);
    }
    return hBookFile != nullptr;
}

// The page from screen line `top` on; none after a line on stderr has said why not.
std::optional<platform::ImageView> paintPage(HWND hwnd, int top) {
    if (!layOutPage(top)) {
        std::fprintf(stderr, "vantrel-render: %s: not a readable file\n", FileName);
        return std::nullopt;
    }
    const int lastTop = lastLineShowingText(FileName);
    if (top > lastTop) {
        std::fprintf(stderr,
                     "vantrel-render: --top: %d is past the end; at this width the last "
                     "screen line is %d\n",
                     top, lastTop);
        return std::nullopt;
    }
    nTopLine = top;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    StopLineTable();
    CloseBook();
    // Written where the window holds it: the window stands until the layer stops.
    const auto page = platform::ClientView(hwnd);
    if (!page)
        std::fputs("vantrel-render: the page is not all in view\n", stderr);
    return page;
}

// The page's window, of the size asked for or else a new main window's client, with FILE open
// to be read as `reading` chooses, once FILE is found and `pageName` is not it; null after a
// line on stderr has said why not.
HWND openPageWindow(const std::string& fileName, const std::string& pageName,
                    std::optional<int> width, std::optional<int> height, READCHOICE reading) {
    OFSTRUCT of;
    if (OpenFile(fileName.c_str(), &of, OF_EXIST | OF_SYSTEMNAME) == -1) {
        std::fprintf(stderr, "vantrel-render: %s: not a readable file\n", fileName.c_str());
        return nullptr;
    }
    if (render::SameFile(of.szPathName, pageName)) {
        std::fprintf(stderr,
                     "vantrel-render: %s: is the file being painted; the page would replace it\n",
                     pageName.c_str());
        return nullptr;
    }
    registerClass("main", "menudef");
    registerClass("page", nullptr);
    LoadGlyphStore(kProgramInstance);
    // The window is made while no file is open, so that laying out gives it no scroll bar: the
    // page is all of the client.
    const HWND hwnd = makePageWindow(width, height);
    lstrcpy(FileName, of.szPathName);
    FileOpen = 1;
    SetReadChoice(reading);
    return hwnd;
}

// 0 once `image` is written at `pageName`, else 1 after saying why not.
int writePage(const std::string& pageName, const platform::ImageView& image) {
    if (const auto failure = render::WritePage(pageName, image)) {
        std::fprintf(stderr, "vantrel-render: %s: %s\n", pageName.c_str(), failure->c_str());
        return 1;
    }
    return 0;
}

// The layer runs; the page is painted and written. 0, or the exit code of a failure.
int renderPage(const render::PageRequest& request) {
    const HWND hwnd = openPageWindow(request.fileName, request.pageName, request.width,
                                     request.height, request.reading);
    if (!hwnd)
        return 1;
    const auto page = paintPage(hwnd, request.top);
    return page ? writePage(request.pageName, *page) : 1;
}

// The first screen of a new main window, as the viewer shows it on an Open, shrunk.
int renderThumbnail(const render::PageRequest& request, int side) {
    const HWND hwnd = openPageWindow(request.fileName, request.pageName, {}, {}, request.reading);
    if (!hwnd)
        return 1;
    const auto page = paintPage(hwnd, 0);
    if (!page)
        return 1;
    const platform::Image thumbnail = render::FitInSquare(*page, side);
    return writePage(request.pageName, platform::ViewOf(thumbnail));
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
    case render::CommandLine::Kind::Version:
        std::fputs("vantrel-render " VANTREL_VERSION "\n", stdout);
        return 0;
    case render::CommandLine::Kind::Render:
    case render::CommandLine::Kind::Thumbnail:
        break;
    }
    // Past a limit on file sizes a write then fails, and the page's temporary file is removed,
    // instead of the process being killed with it left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>());
    const int result = line.kind == render::CommandLine::Kind::Thumbnail
                           ? renderThumbnail(line.page, line.thumbnailSide)
                           : renderPage(line.page);
    platform::StopLayer();
    return result;
}
