#include "text/textreading.h"

#include "platform/bytestream.h"
#include "text/wideunit.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The byte order mark of each marked reading, in the order the choice looks for them.
static const struct {
    TEXTREADING nMarked;
    int cbMark;
    unsigned char Mark[4];
} aMark[] = {{READ_UTF8_MARKED, 3, {0xEF, 0xBB, 0xBF}},
             {READ_UTF16LE_MARKED, 2, {0xFF, 0xFE}},
             {READ_UTF16BE_MARKED, 2, {0xFE, 0xFF}},
             {READ_GBK_MARKED, 4, {0x84, 0x31, 0x95, 0x33}}};

bool BeginsWithMark(TEXTREADING nMarked, const unsigned char* lpBytes, int cb) {
    for (const auto& mark : aMark)
        if (mark.nMarked == nMarked)
            return cb >= mark.cbMark && std::memcmp(lpBytes, mark.Mark, mark.cbMark) == 0;
    return false;
}

int Utf8Sequence(const unsigned char* lpBytes, int cb, char32_t* lpch) {
    const unsigned char b = lpBytes[0];
    if (b < 0x80) {
        *lpch = b;
        return 1;
    }
    // The range of the byte after the lead: narrower after E0, ED, F0 and F4, which is what
    // keeps out overlong forms, surrogates and characters past U+10FFFF.
    int cbSeq;
    unsigned char bLow = 0x80, bHigh = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        cbSeq = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        cbSeq = 3;
        bLow = b == 0xE0 ? 0xA0 : 0x80;
        bHigh = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cbSeq = 4;
        bLow = b == 0xF0 ? 0x90 : 0x80;
        bHigh = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    char32_t ch = b & (0x7F >> cbSeq);
    for (int i = 1; i < cbSeq; i++) {
        if (i >= cb)
            return -1;
        const unsigned char c = lpBytes[i];
        if (c < (i == 1 ? bLow : 0x80) || c > (i == 1 ? bHigh : 0xBF))
            return 0;
        ch = ch << 6 | (c & 0x3F);
    }
    *lpch = ch;
    return cbSeq;
}

// Valid UTF-8 through to the end, or to a character cut by it when the file goes on, with a
// character above U+007F.
static bool IsUtf8Text(const unsigned char* lpBytes, int cb, bool bMore) {
    bool bWide = false;
    for (int i = 0; i < cb;) {
        // Runs of ASCII eight bytes at a time, and a character of three bytes whose lead needs
        // no narrower second byte, as most of a Chinese text's are, without the full check.
        std::uint64_t w8;
        if (i + 8 <= cb && (std::memcpy(&w8, lpBytes + i, 8), (w8 & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const unsigned char b = lpBytes[i];
        if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 3 <= cb && (lpBytes[i + 1] & 0xC0) == 0x80 &&
            (lpBytes[i + 2] & 0xC0) == 0x80) {
            bWide = true;
            i += 3;
            continue;
        }
        char32_t ch;
        const int n = Utf8Sequence(lpBytes + i, cb - i, &ch);
        if (n == -1 && bMore)
            return bWide;
        if (n <= 0)
            return false;
        bWide = bWide || n > 1;
        i += n;
    }
    return bWide;
}

// Whether the first line end is an LF with no CR before it, the units read as GB2312 with CR
// pairs divides them: a lead byte takes the byte after it, whatever it is, and a CR LF is a CR
// pair. A file whose lines end in CR pairs, whatever LFs it holds after the first of them,
// keeps that reading.
static bool FirstLineEndIsLf(const unsigned char* lpBytes, int cb) {
    for (int i = 0; i < cb; i += lpBytes[i] >= 0xA1 ? 2 : 1) {
        if (lpBytes[i] == 0x0D)
            return false;
        if (lpBytes[i] == 0x0A)
            return true;
    }
    return false;
}

static bool IsGb2312Code(const unsigned char* lpUnit) {
    return lpUnit[0] >= 0xA1 && lpUnit[0] <= 0xFE && lpUnit[1] >= 0xA1 && lpUnit[1] <= 0xFE;
}

// Whether every double-byte unit of the bytes is a GB2312 code, as GB2312 with CR pairs divides
// them, or as GBK does: a lone CR pairs the bytes after it out of step in the one, a lead before
// a byte that cannot follow it in the other, and in a GB2312 text neither is a sign of another
// encoding.
static bool PairsAreGb2312(const unsigned char* lpBytes, int cb) {
    bool bDesigned = true;
    for (int i = 0; bDesigned && i + 1 < cb; i += lpBytes[i] >= 0xA1 || lpBytes[i] == 0x0D ? 2 : 1)
        bDesigned = lpBytes[i] < 0xA1 || IsGb2312Code(lpBytes + i);
    if (bDesigned)
        return true;
    for (int i = 0; i < cb;) {
        bool bLineEnd;
        const int cbUnit = WideUnitLength(READ_GBK, lpBytes + i, cb - i, &bLineEnd);
        if (cbUnit == 4 || (cbUnit == 2 && !bLineEnd && !IsGb2312Code(lpBytes + i)))
            return false;
        i += cbUnit;
    }
    return true;
}

// How the bytes read in one of GBK and Big5: whether every unit is a character (one cut by the
// end counts when the file goes on), and how many of its double-byte units are among the
// reading's frequent characters, GB2312's first level or Big5's.
struct WIDEFIT {
    bool bFits;
    int nFrequent;
};

static bool IsFrequent(TEXTREADING nReading, const unsigned char* lpUnit) {
    const int wCode = lpUnit[0] << 8 | lpUnit[1];
    if (nReading == READ_BIG5)
        return wCode >= 0xA440 && wCode <= 0xC67E;
    return wCode >= 0xB0A1 && wCode <= 0xD7F9 && lpUnit[1] >= 0xA1;
}

static WIDEFIT WideFit(TEXTREADING nReading, const unsigned char* lpBytes, int cb, bool bMore) {
    WIDEFIT fit = {true, 0};
    for (int i = 0; i < cb;) {
        bool bLineEnd;
        const int cbUnit = WideUnitLength(nReading, lpBytes + i, cb - i, &bLineEnd);
        if (!bLineEnd && WideUnitCharacter(nReading, lpBytes + i, cbUnit) == U'\uFFFD') {
            // A lead whose character the end of the bytes cut short.
            if (bMore && cb - i < 4 && lpBytes[i] >= 0x81 && lpBytes[i] <= 0xFE)
                break;
            fit.bFits = false;
            break;
        }
        fit.nFrequent += cbUnit == 2 && IsFrequent(nReading, lpBytes + i) ? 1 : 0;
        i += cbUnit;
    }
    return fit;
}

TEXTREADING ChooseTextReading(const unsigned char* lpBytes, int cbSample, bool bMore) {
    for (const auto& mark : aMark)
        if (BeginsWithMark(mark.nMarked, lpBytes, cbSample))
            return mark.nMarked;
    if (IsUtf8Text(lpBytes, cbSample, bMore))
        return READ_UTF8;
    if (!PairsAreGb2312(lpBytes, cbSample)) {
        const WIDEFIT gbk = WideFit(READ_GBK, lpBytes, cbSample, bMore);
        const WIDEFIT big5 = WideFit(READ_BIG5, lpBytes, cbSample, bMore);
        if (big5.bFits && (!gbk.bFits || big5.nFrequent > gbk.nFrequent))
            return READ_BIG5;
        if (gbk.bFits)
            return READ_GBK;
    }
    if (FirstLineEndIsLf(lpBytes, cbSample))
        return READ_GB2312_LF;
    return READ_GB2312;
}

int TextStart(TEXTREADING nReading) {
    for (const auto& mark : aMark)
        if (mark.nMarked == nReading)
            return mark.cbMark;
    return 0;
}

int MostCarried(TEXTREADING nReading) {
    return nReading == READ_GB2312 || nReading == READ_GB2312_LF || nReading == READ_BIG5
               ? 1
               : cbMostCarried;
}

bool UnitCanBeginAt(TEXTREADING nReading, std::int64_t fp) {
    return nReading < READ_UTF16LE || (fp - TextStart(nReading)) % 2 == 0;
}
