/*
 * Compares what the program believes about its main window with what the headless backend
 * recorded, and words the first disagreement. BrokenInvariant goes from the window's existence
 * through the scroll state, the open file and the dialogs to the size and the pixels, and returns
 * at the first failure, so a message names the earliest check that broke. The layout values it
 * reads are the program's own globals, so it must run between actions, when they are settled.
 */
#include "tests/support/walk_checks.h"

#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/base/metrics.h"
#include "platform/inspection/inspection.h"
#include "platform/win.h"
#include "tests/support/painted_text.h"
#include "tests/support/walk_scene.h"

#include <algorithm>
#include <cstdio>

namespace random_walk {

namespace fs = std::filesystem;

namespace {

// The program heard of every size the client took, and the bar takes its room exactly
// while its range leaves something to scroll. A minimised window has no client to speak of.
std::string SizeDisagreement(const platform::HeadlessBackend& backend) {
    if (MainMinimised(backend))
        return "";
    const HWND hwnd = platform::WindowOfNative(backend.mainWindow());
    const auto* record = backend.record(backend.mainWindow());
    const auto origin = platform::ClientToNative(hwnd, {0, 0});
    if (record == nullptr || !origin)
        return "the main window has no native window";
    RECT client;
    GetClientRect(hwnd, &client);
    const std::string sizes = std::to_string(client.right) + " x " + std::to_string(client.bottom) +
                              " against cxClient " + std::to_string(cxClient) + ", cyClient " +
                              std::to_string(cyClient);
    if (client.right != cxClient || client.bottom != cyClient)
        return "the client is " + sizes;
    int minimum = 0, maximum = 0;
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    // What the native window has left to the right of the client: 800 pixels wide with the client
    // starting at 0 and 784 wide leaves 16 for the bar.
    const int barWidth = record->width - origin->x - client.right;
    // A range such as 0 to 0 leaves nothing to scroll, so no bar is expected. In a window narrower
    // than the bar, the bar can take no more than the whole width.
    const int expected = maximum > minimum ? std::min(platform::kScrollBarWidth, record->width) : 0;
    if (barWidth != expected)
        return "the scroll bar is " + std::to_string(barWidth) + " pixels wide with the range " +
               std::to_string(minimum) + " to " + std::to_string(maximum) + "; the client is " +
               sizes;
    return "";
}

// What the main window's client shows on the screen: paper, and ink only while a
// document is open.
std::string StrayPixel(const platform::HeadlessBackend& backend) {
    const HWND hwnd = platform::WindowOfNative(backend.mainWindow());
    const auto* record = backend.record(backend.mainWindow());
    const auto origin = platform::ClientToNative(hwnd, {0, 0});
    if (record == nullptr || !origin)
        return "the main window has no native window";
    RECT client;
    GetClientRect(hwnd, &client);
    const platform::PixelBuffer& shown = record->pixels;
    // The scan is cut to the recorded buffer on every side, so a window partly outside it never
    // makes a row be read past its ends.
    const int right = std::min<int>(origin->x + client.right, shown.width());
    const int bottom = std::min<int>(origin->y + client.bottom, shown.height());
    for (int y = std::max<int>(origin->y, 0); y < bottom; ++y) {
        const std::uint32_t* row = shown.row(y);
        for (int x = std::max<int>(origin->x, 0); x < right; ++x) {
            if (row[x] == testing_support::kPaper || (row[x] == testing_support::kInk && FileOpen))
                continue;
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", row[x]);
            // The position is given in client coordinates, with the client's origin taken off
            // again.
            return "the main client shows " + std::string(colour) + " at " +
                   At({x - origin->x, y - origin->y}) + (FileOpen ? "" : " with no file open") +
                   " in " + std::to_string(client.right) + " x " + std::to_string(client.bottom);
        }
    }
    return "";
}

} // namespace

std::string BrokenInvariant(const platform::HeadlessBackend& backend, const fs::path& root,
                            bool cameHome) {
    const HWND hwnd = platform::WindowOfNative(backend.mainWindow());
    if (!IsWindow(hwnd))
        return "the main window is gone";
    const std::string view = " (nTopLine " + std::to_string(nTopLine) + ", nTotalLine " +
                             std::to_string(nTotalLine) + ", nLinePerScreen " +
                             std::to_string(nLinePerScreen) + ")";
    // Equality is allowed here so that an empty table passes with both at 0. The tighter bound
    // below applies while a file is open.
    if (nTopLine < 0 || nTopLine > nTotalLine)
        return "the top line lies outside the line table" + view;
    if (nVscrollPos != nTopLine)
        return "nVscrollPos " + std::to_string(nVscrollPos) + " is not the top line" + view;
    if (FileOpen != 0 && FileOpen != 1)
        return "FileOpen is " + std::to_string(FileOpen);
    if (FileOpen) {
        // With 100 lines and 30 to a screen the top line may be 70 at most; a document shorter
        // than the screen must stay at 0.
        if (nTopLine > std::max(0, nTotalLine - nLinePerScreen))
            return "the view is scrolled past the document's last screen" + view;
        if (const int thumb = GetScrollPos(hwnd, SB_VERT); thumb != nTopLine)
            return "the thumb stands at " + std::to_string(thumb) + view;
        // With an error_code a missing file gives false instead of an exception, so it is reported
        // like any other broken rule.
        std::error_code error;
        if (!fs::is_regular_file(FileName, error) || !InsideTree(root, FileName))
            return std::string("FileName \"") + FileName +
                   "\" is no regular file of the walk's folder";
    }
    // The two paths are compared as written, so `root` must be canonical, as the current directory
    // is.
    if (cameHome && fs::current_path() != root)
        return "\"~\" listed " + fs::current_path().string() + ", not the home folder";
    // Both sides must agree: enabled with no dialog shown, disabled with one.
    if (IsWindowEnabled(hwnd) != (TopShown(backend, platform::NativeWindowKind::Dialog) == 0))
        return "the main window is enabled while a dialog is up, or disabled without one";
    if (const std::string size = SizeDisagreement(backend); !size.empty())
        return size;
    return StrayPixel(backend);
}

} // namespace random_walk
