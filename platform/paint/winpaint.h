// Update regions and the paint cycle, and what a window does with a message its procedure
// leaves alone.
#pragma once

#include "base/wingeometry.h"
#include "base/wintypes.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE; // TRUE when the background still has to be erased by the program
    RECT rcPaint;        // the bounds of what is to be painted, in client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[16] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// A null rectangle means the whole client area; a null window, every top-level window.
BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, LPCRECT lpRect);
// The bounds of the update region; with bErase, an erase still pending is done first.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

// Paints now what is invalid of the window: WM_PAINT sent at once, not waiting for the queue.
void UpdateWindow(HWND hWnd);
// WM_CLOSE destroys the window, the background is erased with the class brush, WM_PAINT
// validates, the window's text is set and read, and the system keys reach the menu.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
