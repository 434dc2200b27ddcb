/*
 * Divides text in GBK, Big5 and UTF-16 into units by the values of their bytes, and turns a unit
 * into its character and a character into its bytes. The length WideUnitLength finds is what
 * WideUnitCharacter goes by to tell a lone byte, a double-byte code, a four-byte code and a
 * surrogate pair apart. UTF-16 is worked out here by arithmetic, while GBK and Big5 go through the
 * tables behind text/widecode.h. No state is kept between calls.
 */
#include "text/wideunit.h"

#include "text/widecode.h"

bool IsWideReading(TEXTREADING nReading) {
    // Relies on the order of the TEXTREADING values, as do the tests against READ_UTF16LE below:
    // GBK and Big5 must stand before it, the UTF-16 readings from it on.
    return nReading >= READ_GBK;
}

static bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

static bool IsDigit(unsigned char b) {
    return b >= 0x30 && b <= 0x39;
}

static bool IsGbkSecond(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

static bool IsBig5Second(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

static bool IsBigEnd(TEXTREADING nReading) {
    return nReading == READ_UTF16BE || nReading == READ_UTF16BE_MARKED;
}

// The code unit of UTF-16 at lpBytes.
static char16_t CodeUnit(TEXTREADING nReading, const unsigned char* lpBytes) {
    return static_cast<char16_t>(IsBigEnd(nReading) ? lpBytes[0] << 8 | lpBytes[1]
                                                    : lpBytes[1] << 8 | lpBytes[0]);
}

static int Utf16UnitLength(TEXTREADING nReading, const unsigned char* lpBytes, int cb,
                           bool* lpbLineEnd) {
    // *lpbLineEnd keeps the false that WideUnitLength set.
    if (cb < 2)
        return 1; // a lone last byte
    const char16_t w = CodeUnit(nReading, lpBytes);
    *lpbLineEnd = w == u'\r' || w == u'\n';
    if (cb < 4)
        return 2;
    const char16_t wNext = CodeUnit(nReading, lpBytes + 2);
    // A surrogate without its partner stays a unit of two bytes, so the code unit after it is
    // divided afresh.
    const bool bPair = (w >= 0xD800 && w <= 0xDBFF && wNext >= 0xDC00 && wNext <= 0xDFFF) ||
                       (w == u'\r' && wNext == u'\n');
    return bPair ? 4 : 2;
}

int WideUnitLength(TEXTREADING nReading, const unsigned char* lpBytes, int cb, bool* lpbLineEnd) {
    *lpbLineEnd = false;
    if (nReading >= READ_UTF16LE)
        return Utf16UnitLength(nReading, lpBytes, cb, lpbLineEnd);
    const unsigned char b = lpBytes[0];
    if (b == 0x0D || b == 0x0A) {
        *lpbLineEnd = true;
        return b == 0x0D && cb > 1 && lpBytes[1] == 0x0A ? 2 : 1;
    }
    // A lead that cannot take the next byte is a unit alone, which leaves a CR, LF or ASCII byte
    // after it to be read for itself.
    if (!IsLead(b) || cb < 2)
        return 1;
    if (nReading == READ_BIG5)
        return IsBig5Second(lpBytes[1]) ? 2 : 1;
    if (IsGbkSecond(lpBytes[1]))
        return 2;
    // Digits lie below 0x40, so no second byte fits both forms: 81 30 81 30 is one unit of four,
    // but cut after three bytes its 81 stands alone.
    return cb >= 4 && IsDigit(lpBytes[1]) && IsLead(lpBytes[2]) && IsDigit(lpBytes[3]) ? 4 : 1;
}

char32_t WideUnitCharacter(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit) {
    if (nReading >= READ_UTF16LE) {
        if (cbUnit < 2)
            return U'\uFFFD';
        const char16_t w = CodeUnit(nReading, lpUnit);
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (cbUnit == 4)
            return 0x10000 + ((static_cast<char32_t>(w) - 0xD800) << 10) +
                   (CodeUnit(nReading, lpUnit + 2) - 0xDC00);
        return w >= 0xD800 && w <= 0xDFFF ? U'\uFFFD' : w;
    }
    if (cbUnit == 1)
        return lpUnit[0] < 0x80 ? lpUnit[0] : U'\uFFFD';
    return nReading == READ_BIG5 ? UnicodeOfBig5(lpUnit[0], lpUnit[1])
                                 : UnicodeOfGbk(lpUnit, cbUnit);
}

int WideCharacterBytes(TEXTREADING nReading, char32_t ch, unsigned char lpBytes[4]) {
    if (nReading == READ_BIG5)
        return Big5BytesOfUnicode(ch, lpBytes);
    if (nReading < READ_UTF16LE)
        return GbkBytesOfUnicode(ch, lpBytes);
    // Surrogate values are halves of a pair and no characters, so they have no bytes.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    char16_t wUnits[2] = {static_cast<char16_t>(ch), 0};
    int nUnits = 1;
    if (ch > 0xFFFF) {
        // The reverse of the sum in WideUnitCharacter: U+1F600 less 0x10000 is 0xF600, whose high
        // bits 0x3D give D83D and low ten bits 0x200 give DE00.
        wUnits[0] = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
        wUnits[1] = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        nUnits = 2;
    }
    for (int i = 0; i < nUnits; i++) {
        const auto hi = static_cast<unsigned char>(wUnits[i] >> 8);
        const auto lo = static_cast<unsigned char>(wUnits[i]);
        lpBytes[2 * i] = IsBigEnd(nReading) ? hi : lo;
        lpBytes[2 * i + 1] = IsBigEnd(nReading) ? lo : hi;
    }
    return 2 * nUnits;
}
