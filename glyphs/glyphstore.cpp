/*
 * Finds the 32 bytes of a glyph by its number, in a store split over four resources.
 * LoadGlyphStore must run first, since it sets the base pointers that FindGlyph adds its offsets
 * to. Numbers outside the store get StandInGlyph instead.
 */
#include "glyphs/glyphstore.h"

#include "glyphs/secondstore.h"
#include "platform/resources.h"

HGLOBAL hResource0, hResource1, hResource2, hResource3;
const BYTE *lpBaseFont0, *lpBaseFont1, *lpBaseFont2, *lpBaseFont3;

const BYTE StandInGlyph[cbGlyph] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0xF8, 0x10, 0x08, 0x10, 0x08, 0x10, 0x08, 0x10, 0x08,
    0x10, 0x08, 0x10, 0x08, 0x10, 0x08, 0x10, 0x08, 0x1F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

void LoadGlyphStore(HINSTANCE hInstance) {
    // The glyph numbers run through fontfile0 to fontfile3 in that order, so pointers 2 and 3 hold
    // the lower numbers, 0 and 1 the higher.
    hResource0 = LoadResource(hInstance, FindResource(hInstance, "fontfile2", "CHINESEFONT"));
    hResource1 = LoadResource(hInstance, FindResource(hInstance, "fontfile3", "CHINESEFONT"));
    hResource2 = LoadResource(hInstance, FindResource(hInstance, "fontfile0", "CHINESEFONT"));
    hResource3 = LoadResource(hInstance, FindResource(hInstance, "fontfile1", "CHINESEFONT"));
    lpBaseFont0 = static_cast<const BYTE*>(LockResource(hResource0));
    lpBaseFont1 = static_cast<const BYTE*>(LockResource(hResource1));
    lpBaseFont2 = static_cast<const BYTE*>(LockResource(hResource2));
    lpBaseFont3 = static_cast<const BYTE*>(LockResource(hResource3));
    LoadSecondStore(hInstance);
}

const BYTE* FindGlyph(short bmindex) {
    // Numbers outside the store would address bytes before the first blob or past the last.
    if (bmindex < 0 || bmindex >= nGlyphCount)
        return StandInGlyph;
    // Each limit below is a multiple of 32, so no glyph straddles two blobs: number 2000 gives
    // 64000, byte 4576 of lpBaseFont3.
    long reladdr = static_cast<long>(bmindex) * 32;
    if (reladdr < 59424)
        return lpBaseFont2 + reladdr;
    if (reladdr < 118816)
        return lpBaseFont3 + (reladdr - 59424);
    if (reladdr < 178240)
        return lpBaseFont0 + (reladdr - 118816);
    return lpBaseFont1 + (reladdr - 178240);
}
