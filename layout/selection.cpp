#include "layout/selection.h"

#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/bytestream.h"
#include "text/textunit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// The file, open only while the button is held.
static BYTESTREAM fpSelect;
// Where the selection began, and what this file last marked: while the mark is still that, a
// Shift+press extends from fpAnchor.
static std::int32_t fpAnchor;
static std::int32_t fpSelFrom, fpSelTo;
// The pointer, last seen in client coordinates, and the scroll code that the timer repeats while
// it is held past an edge (-1 while it is not).
static int xPointer, yPointer;
static int nEdgeScroll = -1;
// As often as a held scroll arrow repeats.
constexpr UINT msEdgeScroll = 50;

// The offset that the client point stands for: the character in that cell of that screen line,
// or the end of the line past its last character. A point above or below the screen lines is
// taken on the nearest of them; one below the text is the end of the text.
static std::int32_t TextPointAt(int x, int y) {
    const int n = std::clamp(y / yPixelPerChar, 0, std::max(nLinePerScreen - 1, 0));
    int iCell = std::max(x, 0) / xPixelPerChar;
    long long nLine = static_cast<long long>(nTopLine) + n;
    if (nLine >= nTotalLine) {
        nLine = nTotalLine - 1;
        iCell = INT_MAX;
    }
    const std::int32_t fpNext = nLine + 1 < nTotalLine ? fpLine[nLine + 1] : INT32_MAX;
    SeekByteStream(fpSelect, fpLine[nLine]);
    TEXTUNIT unit;
    for (int i = 0;; i++)
        if (ReadTextUnit(FileReading, fpSelect, &unit) != UNIT_CHAR || unit.fpStart >= fpNext ||
            i == iCell)
            return unit.fpStart;
}

// Marks the characters between the anchor and the point, and shows them if they changed.
static void SelectTo(HWND hwnd, std::int32_t fpPoint) {
    fpSelFrom = std::min(fpAnchor, fpPoint);
    fpSelTo = std::max(fpAnchor, fpPoint);
    if (fpSelFrom == fpMarkFrom && fpSelTo == fpMarkTo)
        return;
    SetMark(fpSelFrom, fpSelTo);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Past an edge the view scrolls a line at once and then on the timer, through WM_VSCROLL so
// that the scroll bar's rules apply; back inside it stops.
static void FollowEdge(HWND hwnd) {
    const int nCode = yPointer < 0 ? SB_LINEUP : yPointer >= cyClient ? SB_LINEDOWN : -1;
    if (nCode == nEdgeScroll)
        return;
    nEdgeScroll = nCode;
    if (nCode == -1) {
        KillTimer(hwnd, IDT_SELECTSCROLL);
        return;
    }
    SelectScrollTick(hwnd);
    SetTimer(hwnd, IDT_SELECTSCROLL, msEdgeScroll, nullptr);
}

static void TakePoint(LPARAM lPoint) {
    xPointer = static_cast<short>(LOWORD(lPoint));
    yPointer = static_cast<short>(HIWORD(lPoint));
}

void SelectMouseDown(HWND hwnd, WPARAM wKeys, LPARAM lPoint) {
    EndSelection(hwnd); // one whose release never came
    if (!FileOpen || nTotalLine == 0)
        return;
    fpSelect = OpenBookStream(hBookFile);
    TakePoint(lPoint);
    const std::int32_t fpPoint = TextPointAt(xPointer, yPointer);
    const bool bOurMark = fpMarkFrom == fpSelFrom && fpMarkTo == fpSelTo;
    if (!(wKeys & MK_SHIFT))
        fpAnchor = fpPoint;
    else if (!bOurMark) // a search's match, or nothing: extend from where it begins
        fpAnchor = fpMarkFrom != fpMarkTo ? fpMarkFrom : fpPoint;
    SelectTo(hwnd, fpPoint);
    SetCapture(hwnd);
}

void SelectMouseMove(HWND hwnd, LPARAM lPoint) {
    if (fpSelect == nullptr)
        return;
    if (!FileOpen) {
        EndSelection(hwnd);
        return;
    }
    TakePoint(lPoint);
    SelectTo(hwnd, TextPointAt(xPointer, yPointer));
    FollowEdge(hwnd);
}

void EndSelection(HWND hwnd) {
    if (fpSelect == nullptr)
        return;
    KillTimer(hwnd, IDT_SELECTSCROLL);
    nEdgeScroll = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    CloseByteStream(fpSelect);
    fpSelect = nullptr;
}

void ResetSelection(void) {
    if (fpSelect != nullptr)
        CloseByteStream(fpSelect);
    fpSelect = nullptr;
    fpAnchor = fpSelFrom = fpSelTo = 0;
    xPointer = yPointer = 0;
    nEdgeScroll = -1;
}

void SelectScrollTick(HWND hwnd) {
    if (fpSelect == nullptr || nEdgeScroll == -1)
        return;
    if (!FileOpen) {
        EndSelection(hwnd);
        return;
    }
    SendMessage(hwnd, WM_VSCROLL, static_cast<WPARAM>(nEdgeScroll), 0);
    SelectTo(hwnd, TextPointAt(xPointer, yPointer));
}
