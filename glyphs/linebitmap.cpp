#include "glyphs/linebitmap.h"

#include "glyphs/glyphstore.h"

char Bits[cbBits];
int index;
const BITMAPINFOHEADER bmih = {40, 1024, 16, 1, 1, 0, 0, 0, 0, 0, 0};
const RGBQUAD myWhite = {0xFF, 0xFF, 0xFF, 0x00};
const RGBQUAD myRed = {0x00, 0x00, 0xFF, 0x00};
INFO bmi;

void getbitmap(int bmindex) {
    putglyph(FindGlyph(static_cast<short>(bmindex)));
}

void putglyph(const BYTE* absaddr) {
    // The glyph's top row goes to the top row of the bottom-up image, so it stands upright.
    for (int i = 0; i < 16; i++) {
        Bits[(15 - i) * cbBitsRow + index] = static_cast<char>(absaddr[2 * i]);
        Bits[(15 - i) * cbBitsRow + index + 1] = static_cast<char>(absaddr[2 * i + 1]);
    }
    index = index + 2;
}
