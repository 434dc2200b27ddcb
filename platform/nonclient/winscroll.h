// Scroll bar identifiers and the codes WM_VSCROLL and WM_HSCROLL carry in wParam.
#pragma once

#include "base/wintypes.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// A window's own vertical bar (SB_VERT); every other bar fails. The bar is made on the first
// SetScrollRange or SetScrollPos, with a range of 0 to 0, and shows exactly while its maximum
// exceeds its minimum. Showing or hiding it changes the client area, and WM_SIZE arrives before
// SetScrollRange returns. Ranges and positions are signed 32-bit.

// The position is brought into the new range. FALSE for a bar that cannot be.
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
// Into the range when it is one (max >= min), else the minimum. Gives the position before,
// 0 on failure.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
// 0 and 0 for a window without the bar.
void GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
