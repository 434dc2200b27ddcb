// A window's timers: WM_TIMER with the timer's id in wParam, posted each time its interval has
// passed while nothing else was waiting, as Windows posts it.
#pragma once

#include "base/wintypes.h"

constexpr UINT WM_TIMER = 0x0113;

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// Replaces the window's timer of the same id. lpTimerFunc must be null: the window gets
// WM_TIMER. Gives nIDEvent, or 0 when no timer was set.
UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT uIDEvent);
