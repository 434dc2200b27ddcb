// The text larger or smaller at a key or Ctrl with the wheel, and the whole screen for the book.
#pragma once

#include "platform/win.h"

// IDM_LARGER, IDM_SMALLER, IDM_FIRSTSCALE and IDM_FULLSCREEN.
void ScaleCommand(HWND hwnd, WORD wId);
// On WM_MOUSEWHEEL, which comes with Ctrl held: larger away from the user, smaller towards.
void ScaleWheel(HWND hwnd, WPARAM wParam);
// A scale kept with a book's place, taken before its view is laid out; one the screen does not
// hold now is passed over.
void SetKeptScale(int nScale);
// The scale the program started with forgotten, as a new start of the program has it.
void ResetScale(void);
