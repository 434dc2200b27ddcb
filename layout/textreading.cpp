#include "layout/textreading.h"

#include "platform/bytestream.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The byte order mark, EF BB BF.
static bool BeginsWithMark(const unsigned char* lpBytes, int cb) {
    return cb >= 3 && lpBytes[0] == 0xEF && lpBytes[1] == 0xBB && lpBytes[2] == 0xBF;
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

TEXTREADING ChooseTextReading(const unsigned char* lpBytes, int cbSample, bool bMore) {
    if (BeginsWithMark(lpBytes, cbSample))
        return READ_UTF8_MARKED;
    if (IsUtf8Text(lpBytes, cbSample, bMore))
        return READ_UTF8;
    if (FirstLineEndIsLf(lpBytes, cbSample))
        return READ_GB2312_LF;
    return READ_GB2312;
}

TEXTREADING ReadingOfBook(HBOOKFILE hFile) {
    std::vector<unsigned char> Sample(cbReadingSample);
    BYTESTREAM fp = OpenBookStream(hFile);
    const int cbSample = ReadBytesAt(fp, 0, Sample.data(), cbReadingSample);
    const bool bMore = StreamSize(fp) > cbSample;
    CloseByteStream(fp);
    return ChooseTextReading(Sample.data(), cbSample, bMore);
}

int TextStart(TEXTREADING nReading) {
    return nReading == READ_UTF8_MARKED ? 3 : 0;
}

int MostCarried(TEXTREADING nReading) {
    return nReading == READ_UTF8 || nReading == READ_UTF8_MARKED ? 3 : 1;
}
