// SetScrollRange, SetScrollPos, GetScrollPos and GetScrollRange on a window's own vertical bar.
#include "nonclient/nonclient.h"
#include "nonclient/scrollbar_part.h"
#include "nonclient/winscroll.h"

using platform::ScrollBarPart;
using platform::VerticalBarOf;

namespace {

ScrollBarPart* barOf(HWND hwnd, int nBar, bool create) {
    return nBar == SB_VERT ? VerticalBarOf(hwnd, create) : nullptr;
}

} // namespace

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ScrollBarPart* part = barOf(hWnd, nBar, true);
    if (part == nullptr)
        return FALSE;
    const bool wasShown = part->bar().shown();
    part->bar().setRange(nMinPos, nMaxPos);
    // The program relies on the size change arriving now, inside this call: its handler of
    // WM_SIZE may set the range again before we return.
    if (part->bar().shown() != wasShown)
        platform::RecalculateClientArea(hWnd);
    else if (bRedraw)
        platform::RedrawPart(hWnd, part);
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    ScrollBarPart* part = barOf(hWnd, nBar, true);
    if (part == nullptr)
        return 0;
    const int previous = part->bar().setPosition(nPos);
    if (bRedraw)
        platform::RedrawPart(hWnd, part);
    return previous;
}

int GetScrollPos(HWND hWnd, int nBar) {
    const ScrollBarPart* part = barOf(hWnd, nBar, false);
    return part ? part->bar().position() : 0;
}

void GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
    const ScrollBarPart* part = barOf(hWnd, nBar, false);
    if (lpMinPos != nullptr)
        *lpMinPos = part ? part->bar().range().minimum : 0;
    if (lpMaxPos != nullptr)
        *lpMaxPos = part ? part->bar().range().maximum : 0;
}
