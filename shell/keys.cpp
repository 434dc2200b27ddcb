#include "shell/keys.h"

#include <climits>

static void SendScroll(HWND hwnd, WPARAM wScrollCode, LPARAM lThumbPos) {
    SendMessage(hwnd, WM_VSCROLL, wScrollCode, lThumbPos);
}

void SendThumbTo(HWND hwnd, int nPos) {
    int nMinPos, nMaxPos;
    GetScrollRange(hwnd, SB_VERT, &nMinPos, &nMaxPos);
    if (nPos > nMaxPos)
        nPos = nMaxPos;
    if (nPos < nMinPos)
        nPos = nMinPos;
    SendScroll(hwnd, SB_THUMBPOSITION, nPos);
    SendScroll(hwnd, SB_ENDSCROLL, 0);
}

void ViewKey(HWND hwnd, WPARAM wVKey) {
    switch (wVKey) {
    case VK_UP:
        SendScroll(hwnd, SB_LINEUP, 0);
        break;
    case VK_DOWN:
        SendScroll(hwnd, SB_LINEDOWN, 0);
        break;
    case VK_PRIOR:
        SendScroll(hwnd, SB_PAGEUP, 0);
        break;
    case VK_NEXT:
        SendScroll(hwnd, SB_PAGEDOWN, 0);
        break;
    case VK_SPACE: // a page on, or back with Shift, as a pager reads
        SendScroll(hwnd, GetKeyState(VK_SHIFT) < 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        break;
    case VK_HOME: // with Ctrl or without: the thumb at either end of its range
        SendThumbTo(hwnd, INT_MIN);
        break;
    case VK_END:
        SendThumbTo(hwnd, INT_MAX);
        break;
    }
}
