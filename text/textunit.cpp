/*
 * Turns the bytes at a stream's offset into one character or line end and leaves the stream at the
 * first byte after it, so repeated calls walk the text. ReadTextUnit sets the fields every reading
 * shares, then hands over to the reader for the encoding. Those readers may read too far and then
 * seek back, counting from fpStart. GB2312 pairs are left undecoded until UnitCharacter is called;
 * the other readings decode at once and look up a GB2312 code for drawing.
 */
#include "text/textunit.h"

#include "text/gbcode.h"
#include "text/wideunit.h"

static UNITKIND ReadGb2312Unit(BYTESTREAM fp, TEXTUNIT* lpUnit, bool bLfEnds) {
    const int b = ReadByte(fp);
    if (b == -1)
        return UNIT_END;
    lpUnit->ch1 = static_cast<unsigned char>(b);
    // A single byte from 0x80 to 0xA0 has no character, yet bNoCode stays false, so it is still
    // drawn through ch1.
    lpUnit->chText = b < 0x80 ? static_cast<char32_t>(b) : U'\uFFFD';
    if (bLfEnds && (b == 0x0D || b == 0x0A)) {
        // With LF line ends a CR takes only an LF after it: a lone CR ends a line by itself.
        if (b == 0x0D && ReadByte(fp) != 0x0A)
            SeekByteStream(fp, lpUnit->fpStart + 1);
        lpUnit->chText = U'\n';
        return UNIT_LINEEND;
    }
    // With LF line ends a CR has already returned above, so here it can only be the first byte of
    // a CR pair.
    if (b >= 0xA1 || b == 0x0D) {
        const int b2 = ReadByte(fp);
        if (b2 == -1)
            return UNIT_END; // cut off by the end: it counts for nothing
        lpUnit->ch2 = static_cast<unsigned char>(b2);
        lpUnit->bDouble = b != 0x0D;
        if (lpUnit->bDouble)
            lpUnit->chText = 0; // decoded when asked for
    }
    if (b == 0x0D) {
        lpUnit->chText = U'\n';
        return UNIT_LINEEND;
    }
    return UNIT_CHAR;
}

// A character of a reading other than GB2312: drawn with its GB2312 glyph when it has a code,
// else by chText alone.
static void SetUnitCharacter(TEXTUNIT* lpUnit, char32_t ch) {
    lpUnit->chText = ch;
    // ASCII needs no code pair: bDouble and bNoCode keep the false that ReadTextUnit gave them.
    if (ch < 0x80) {
        lpUnit->ch1 = static_cast<unsigned char>(ch);
        return;
    }
    const std::uint16_t wCode = CodeOfUnicode(ch);
    lpUnit->ch1 = static_cast<unsigned char>(wCode >> 8);
    lpUnit->ch2 = static_cast<unsigned char>(wCode);
    lpUnit->bDouble = wCode != 0;
    lpUnit->bNoCode = wCode == 0;
}

static UNITKIND ReadUtf8Unit(BYTESTREAM fp, TEXTUNIT* lpUnit) {
    unsigned char Bytes[4];
    int cb = 0;
    const int b = ReadByte(fp);
    if (b == -1)
        return UNIT_END;
    Bytes[cb++] = static_cast<unsigned char>(b);
    lpUnit->ch1 = Bytes[0];
    if (b == 0x0D || b == 0x0A) {
        if (b == 0x0D) {
            if (ReadByte(fp) != 0x0A) // a lone CR: what follows begins the next unit
                SeekByteStream(fp, lpUnit->fpStart + 1);
        }
        lpUnit->chText = U'\n';
        return UNIT_LINEEND;
    }
    // The bytes the lead byte asks for, as far as the text has them.
    const int cbWanted = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    for (int c; cb < cbWanted && (c = ReadByte(fp)) != -1;)
        Bytes[cb++] = static_cast<unsigned char>(c);
    char32_t ch = 0;
    const int cbChar = Utf8Sequence(Bytes, cb, &ch);
    // Only the first byte is given up, also for a sequence cut short by the end: E4 41 42 yields
    // U+FFFD, and 41 then begins the next unit.
    if (cbChar <= 0) {
        SeekByteStream(fp, lpUnit->fpStart + 1);
        lpUnit->bNoCode = true;
        lpUnit->chText = U'\uFFFD';
        return UNIT_CHAR;
    }
    if (cbChar < cb)
        SeekByteStream(fp, lpUnit->fpStart + cbChar);
    SetUnitCharacter(lpUnit, ch);
    return UNIT_CHAR;
}

static UNITKIND ReadWideUnit(TEXTREADING nReading, BYTESTREAM fp, TEXTUNIT* lpUnit) {
    unsigned char Bytes[4];
    int cb = 0;
    // Four bytes is the longest unit, so the length can be judged from one read; a one-byte unit
    // then seeks back over three.
    for (int c; cb < 4 && (c = ReadByte(fp)) != -1;)
        Bytes[cb++] = static_cast<unsigned char>(c);
    if (cb == 0)
        return UNIT_END;
    bool bLineEnd;
    const int cbUnit = WideUnitLength(nReading, Bytes, cb, &bLineEnd);
    if (cbUnit < cb)
        SeekByteStream(fp, lpUnit->fpStart + cbUnit);
    if (bLineEnd) {
        lpUnit->ch1 = Bytes[0];
        lpUnit->chText = U'\n';
        return UNIT_LINEEND;
    }
    SetUnitCharacter(lpUnit, WideUnitCharacter(nReading, Bytes, cbUnit));
    return UNIT_CHAR;
}

UNITKIND ReadTextUnit(TEXTREADING nReading, BYTESTREAM fp, TEXTUNIT* lpUnit) {
    if (StreamOffset(fp) < TextStart(nReading))
        SeekByteStream(fp, TextStart(nReading));
    // Taken after the mark is skipped, since the readers' seeks are relative to it.
    lpUnit->fpStart = StreamOffset(fp);
    lpUnit->bDouble = false;
    lpUnit->bNoCode = false;
    lpUnit->nKind = UNIT_END;
    switch (nReading) {
    case READ_GB2312:
        lpUnit->nKind = ReadGb2312Unit(fp, lpUnit, false);
        break;
    case READ_GB2312_LF:
        lpUnit->nKind = ReadGb2312Unit(fp, lpUnit, true);
        break;
    case READ_UTF8:
    case READ_UTF8_MARKED:
        lpUnit->nKind = ReadUtf8Unit(fp, lpUnit);
        break;
    default:
        lpUnit->nKind = ReadWideUnit(nReading, fp, lpUnit);
        break;
    }
    return lpUnit->nKind;
}

char32_t UnitCharacter(const TEXTUNIT* lpUnit) {
    // Testing bDouble as well keeps a NUL byte, whose chText is also 0, from being decoded as a
    // pair.
    return lpUnit->bDouble && lpUnit->chText == 0 ? UnicodeOfCode(lpUnit->ch1, lpUnit->ch2)
                                                  : lpUnit->chText;
}
