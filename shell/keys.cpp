#include "shell/keys.h"

static void SendScroll(HWND hwnd, WPARAM wScrollCode, LPARAM lThumbPos) {
    SendMessage(hwnd, WM_VSCROLL, wScrollCode, lThumbPos);
}

// As the thumb dropped at that end of the bar: its position on release, then the end of the
// action.
static void SendThumbToEnd(HWND hwnd, BOOL bToBottom) {
    int nMinPos, nMaxPos;
    GetScrollRange(hwnd, SB_VERT, &nMinPos, &nMaxPos);
    SendScroll(hwnd, SB_THUMBPOSITION, bToBottom ? nMaxPos : nMinPos);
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
    case VK_HOME: // with Ctrl or without
        SendThumbToEnd(hwnd, FALSE);
        break;
    case VK_END:
        SendThumbToEnd(hwnd, TRUE);
        break;
    }
}
