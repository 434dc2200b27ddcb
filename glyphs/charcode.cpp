#include "glyphs/charcode.h"

void map(char* charcode, char* fontcode) {
    unsigned char inchar = static_cast<unsigned char>(*charcode);
    *charcode = static_cast<char>(0xA1);
    *fontcode = static_cast<char>(0xA1);
    if (inchar == 0x5E) { // the wave symbol, not the full-width circumflex
        *fontcode = static_cast<char>(0xAB);
    } else if (inchar >= 0x21 && inchar <= 0x7D) {
        *charcode = static_cast<char>(0xA3);
        *fontcode = static_cast<char>(inchar + 0x80);
    }
}

short order(char fontid, char glyphid) {
    int r = static_cast<unsigned char>(fontid);
    int c = static_cast<unsigned char>(glyphid);
    short charno = static_cast<short>((r - 0xA1) * 94 + (c - 0xA1));
    // The store holds no rows 0xA8 to 0xAF: 0xAB to 0xAF fall back onto 0xA3 to 0xA7, while
    // 0xA8 to 0xAA stay where they are and so land on the first hanzi rows.
    if (r > 0xAA)
        charno = static_cast<short>(charno - 752);
    return charno;
}

void MakeDrawnCodes(std::uint16_t wDrawnCode[256]) {
    for (int b = 0; b < 256; b++) {
        char charcode = static_cast<char>(b), fontcode;
        map(&charcode, &fontcode);
        wDrawnCode[b] = static_cast<std::uint16_t>(static_cast<unsigned char>(charcode) << 8 |
                                                   static_cast<unsigned char>(fontcode));
    }
}
