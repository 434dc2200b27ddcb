// The line bitmap: one screen line as a 1024 x 16 image of one bit per pixel, 64 cells of
// 16 x 16, stored bottom-up in rows of 128 bytes as a device-independent bitmap lays them out.
// Bit 1 is ink, drawn red; bit 0 is paper, drawn white.
#pragma once

#include "platform/win.h"

constexpr int cbBitsRow = 128;
constexpr int cbBits = 16 * cbBitsRow;

// BITMAPINFO with the two-entry colour table of the line bitmap.
struct tagINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
};
using INFO = tagINFO;

extern char Bits[cbBits];
// The byte column of every row where the next glyph goes: twice the cells filled so far.
extern int index;
extern const BITMAPINFOHEADER bmih;
extern const RGBQUAD myWhite;
extern const RGBQUAD myRed;
extern INFO bmi;

// Copies glyph bmindex into the next cell of Bits.
void getbitmap(int bmindex);
// Copies the glyph at absaddr into the next cell of Bits.
void putglyph(const BYTE* absaddr);
