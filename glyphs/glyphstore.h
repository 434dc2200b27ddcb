// The glyph store: 7426 glyphs of 16 x 16 pixels in GB2312 order, in four resources that are
// loaded and locked once and stay in memory until the process ends.
#pragma once

#include "platform/wintypes.h"

constexpr int nGlyphCount = 7426;
constexpr int cbGlyph = 32; // 16 rows of 2 bytes, top row first, leftmost pixel in the high bit

// Variable k holds the blob whose name ends in the digit (k + 2) mod 4.
extern HGLOBAL hResource0, hResource1, hResource2, hResource3;
extern const BYTE *lpBaseFont0, *lpBaseFont1, *lpBaseFont2, *lpBaseFont3;

// The glyph drawn for a number that names no glyph of the store: a small hollow box.
extern const BYTE StandInGlyph[cbGlyph];

// The rows between the symbols and the hanzi, which the blobs skip: order gives their codes
// the numbers of other rows' glyphs, so their characters are drawn from the second store.
constexpr bool IsSkippedRow(unsigned char row) {
    return row >= 0xA8 && row <= 0xAF;
}

// The four blobs, and the second store after them (secondstore.h).
void LoadGlyphStore(HINSTANCE hInstance);
const BYTE* FindGlyph(short bmindex);
