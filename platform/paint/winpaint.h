// Update regions and the paint cycle.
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
