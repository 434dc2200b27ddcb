#include "text/widecode.h"

#include "text/packedutf8.h"
#include "text/widecode_table.h"

#include <memory>

// The four-byte codes beyond the Basic Multilingual Plane follow each other from 90 30 81 30,
// U+10000, in the same order of their bytes as those of the plane do from 81 30 81 30.
constexpr char32_t chFirstBeyond = 0x10000;
constexpr int iFirstBeyond = (0x90 - 0x81) * 12600;

static int FourByteIndex(const unsigned char* lpBytes) {
    return (lpBytes[0] - 0x81) * 12600 + (lpBytes[1] - 0x30) * 1260 + (lpBytes[2] - 0x81) * 10 +
           (lpBytes[3] - 0x30);
}

static void FourBytesOfIndex(int i, unsigned char lpBytes[4]) {
    lpBytes[0] = static_cast<unsigned char>(0x81 + i / 12600);
    lpBytes[1] = static_cast<unsigned char>(0x30 + i / 1260 % 10);
    lpBytes[2] = static_cast<unsigned char>(0x81 + i / 10 % 126);
    lpBytes[3] = static_cast<unsigned char>(0x30 + i % 10);
}

// The four bytes of code i as one number, the first byte highest.
static std::uint32_t FourByteCode(int i) {
    unsigned char Bytes[4];
    FourBytesOfIndex(i, Bytes);
    return static_cast<std::uint32_t>(Bytes[0]) << 24 | Bytes[1] << 16 | Bytes[2] << 8 | Bytes[3];
}

char32_t UnicodeOfGbk(const unsigned char* lpBytes, int cb) {
    if (cb == 2)
        return wCharOfGbk[lpBytes[0] - 0x81][lpBytes[1] - 0x40];
    const int i = FourByteIndex(lpBytes);
    if (i < static_cast<int>(sizeof wCharOfGbFour / sizeof wCharOfGbFour[0]))
        return wCharOfGbFour[i];
    const char32_t ch = chFirstBeyond + static_cast<char32_t>(i - iFirstBeyond);
    return i >= iFirstBeyond && ch <= 0x10FFFF ? ch : U'\uFFFD';
}

char* PutGbFourUtf8(const unsigned char* lpBytes, char* lpOut) {
    const int i = FourByteIndex(lpBytes);
    if (i < static_cast<int>(sizeof dwUtf8OfGbFour / sizeof dwUtf8OfGbFour[0]))
        return PutPackedUtf8(dwUtf8OfGbFour[i], lpOut);
    const char32_t ch = UnicodeOfGbk(lpBytes, 4);
    return ch > 0xFFFF ? PutUtf8Beyond(ch, lpOut) : PutPackedUtf8(PackUtf8(ch), lpOut);
}

char32_t UnicodeOfBig5(unsigned char lead, unsigned char second) {
    return wCharOfBig5[lead - 0x81][second - 0x40];
}

// The codes of the characters, found from the tables once: the bytes of each, high byte first,
// 0 for none. A character two codes decode to takes the first, as the encoders write it.
struct WIDECODES {
    std::uint32_t dwGbkOf[0x10000];
    std::uint16_t wBig5Of[0x10000];
};

static std::unique_ptr<WIDECODES> MakeCodes() {
    auto lpCodes = std::make_unique<WIDECODES>();
    for (int lead = 0; lead < 126; lead++)
        for (int second = 0; second < 191; second++) {
            const auto wCode = static_cast<std::uint16_t>((0x81 + lead) << 8 | (0x40 + second));
            const char16_t wGbk = wCharOfGbk[lead][second];
            if (wGbk != u'\uFFFD' && lpCodes->dwGbkOf[wGbk] == 0)
                lpCodes->dwGbkOf[wGbk] = wCode;
            const char16_t wBig5 = wCharOfBig5[lead][second];
            if (wBig5 != u'\uFFFD' && lpCodes->wBig5Of[wBig5] == 0)
                lpCodes->wBig5Of[wBig5] = wCode;
        }
    for (int i = 0; i < static_cast<int>(sizeof wCharOfGbFour / sizeof wCharOfGbFour[0]); i++) {
        const char16_t w = wCharOfGbFour[i];
        if (w != u'\uFFFD' && lpCodes->dwGbkOf[w] == 0)
            lpCodes->dwGbkOf[w] = FourByteCode(i);
    }
    // U+FFFD, which the table writes for every code of no character too, stands two codes before
    // U+FFFF among the four-byte codes, as the plane's last three run on together.
    if (const std::uint32_t dwLast = lpCodes->dwGbkOf[0xFFFF]; dwLast > 0xFFFF) {
        const unsigned char Bytes[4] = {
            static_cast<unsigned char>(dwLast >> 24), static_cast<unsigned char>(dwLast >> 16),
            static_cast<unsigned char>(dwLast >> 8), static_cast<unsigned char>(dwLast)};
        lpCodes->dwGbkOf[0xFFFD] = FourByteCode(FourByteIndex(Bytes) - 2);
    }
    return lpCodes;
}

// Made on first use, once, whichever thread comes first; kept to the end of the process.
static const WIDECODES& Codes() {
    static const std::unique_ptr<WIDECODES> lpCodes = MakeCodes();
    return *lpCodes;
}

int GbkBytesOfUnicode(char32_t ch, unsigned char lpBytes[4]) {
    if (ch < 0x80) {
        lpBytes[0] = static_cast<unsigned char>(ch);
        return 1;
    }
    if (ch > 0xFFFF) {
        if (ch > 0x10FFFF)
            return 0;
        FourBytesOfIndex(iFirstBeyond + static_cast<int>(ch - chFirstBeyond), lpBytes);
        return 4;
    }
    const std::uint32_t dwCode = Codes().dwGbkOf[ch];
    const int cb = dwCode == 0 ? 0 : dwCode > 0xFFFF ? 4 : 2;
    for (int i = 0; i < cb; i++)
        lpBytes[i] = static_cast<unsigned char>(dwCode >> (8 * (cb - 1 - i)));
    return cb;
}

int Big5BytesOfUnicode(char32_t ch, unsigned char lpBytes[4]) {
    if (ch < 0x80) {
        lpBytes[0] = static_cast<unsigned char>(ch);
        return 1;
    }
    const std::uint16_t wCode = ch > 0xFFFF ? 0 : Codes().wBig5Of[ch];
    lpBytes[0] = static_cast<unsigned char>(wCode >> 8);
    lpBytes[1] = static_cast<unsigned char>(wCode);
    return wCode == 0 ? 0 : 2;
}
