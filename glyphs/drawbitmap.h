// Draws a whole bitmap with its top-left corner at a logical point of a device context.
#pragma once

#include "platform/win.h"

// hBitmap stays the caller's, who deletes it afterwards; it must not be selected elsewhere.
void DrawBitmap(HDC hdc, HBITMAP hBitmap, int xStart, int yStart);
