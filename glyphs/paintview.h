// Paints the visible screen lines of the open document into the main window, red on white.
#pragma once

#include "platform/win.h"

// On every WM_PAINT of the main window.
void PaintView(HWND hwnd);
