// The keys of the main window that move the view.
#pragma once

#include "platform/win.h"

// On WM_KEYDOWN of the main window, held keys included: the key is answered with the scroll
// codes the scroll bar would send for it, so the scroll rules apply to it unchanged.
void ViewKey(HWND hwnd, WPARAM wVKey);

// As the thumb let go at nPos: the bar's range bounds it, as it bounds the thumb, and the end of
// the action follows.
void SendThumbTo(HWND hwnd, int nPos);
