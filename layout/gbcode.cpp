#include "layout/gbcode.h"

#include "platform/win.h"

#include <memory>

constexpr int nCodeByte = 0xFE - 0xA1 + 1;

// Both directions from one decoding, code by code, so that a code without a character never
// takes the next code's first byte for its second, as a decoding of the codes in one piece
// would. Every GB2312 character lies below U+10000.
struct CODETABLES {
    WCHAR wCharOf[nCodeByte][nCodeByte]; // U+FFFD for none
    std::uint16_t wCodeOf[0x10000];      // 0 for none
};

// Characters the decoding gives other code points than today's texts write: the dash of ——
// as U+2014 where the decoding has U+2015, the middle dot of a foreign name as U+00B7 where it
// has U+30FB, and the wave dash as U+301C where it has U+FF5E. They are drawn with the same
// glyph; what a code copies as stays the decoding's.
static const struct {
    char32_t w;
    std::uint16_t wCode;
} aAlias[] = {{U'\u2014', 0xA1AA}, {U'\u00B7', 0xA1A4}, {U'\u301C', 0xA1AB}};

// GB2312 gives characters to rows A1 to A9 and B0 to F7 only; a decoding of the empty rows
// between and after them, each code of them an error, would be a good part of the decoding's time.
static bool IsRowOfCharacters(int i) {
    return i <= 0xA9 - 0xA1 || (i >= 0xB0 - 0xA1 && i <= 0xF7 - 0xA1);
}

static std::unique_ptr<CODETABLES> MakeTables() {
    auto lpTables = std::make_unique<CODETABLES>();
    // Every code followed by a line end, which no decoding can take as a second byte, so that
    // each code's characters stand between two line ends.
    const auto szCodes = std::make_unique<char[]>(nCodeByte * nCodeByte * 3);
    const auto wDecoded = std::make_unique<WCHAR[]>(nCodeByte * nCodeByte * 3);
    int cb = 0;
    for (int i = 0; i < nCodeByte; i++)
        for (int j = 0; j < nCodeByte && IsRowOfCharacters(i); j++) {
            szCodes[cb++] = static_cast<char>(0xA1 + i);
            szCodes[cb++] = static_cast<char>(0xA1 + j);
            szCodes[cb++] = '\n';
        }
    const int cch = MultiByteToWideChar(CP_GB2312, 0, szCodes.get(), cb, wDecoded.get(), cb);
    int k = 0;
    for (int i = 0; i < nCodeByte; i++)
        for (int j = 0; j < nCodeByte; j++) {
            if (!IsRowOfCharacters(i)) {
                lpTables->wCharOf[i][j] = u'\uFFFD';
                continue;
            }
            const int kStart = k;
            while (k < cch && wDecoded[k] != u'\n')
                k++;
            const bool bOne = k - kStart == 1 && wDecoded[kStart] != u'\uFFFD';
            const WCHAR w = bOne ? wDecoded[kStart] : u'\uFFFD';
            lpTables->wCharOf[i][j] = w;
            if (bOne && w >= 0x80 && lpTables->wCodeOf[w] == 0)
                lpTables->wCodeOf[w] = static_cast<std::uint16_t>((0xA1 + i) << 8 | (0xA1 + j));
            k++;
        }
    for (const auto& alias : aAlias)
        if (lpTables->wCodeOf[alias.w] == 0)
            lpTables->wCodeOf[alias.w] = alias.wCode;
    return lpTables;
}

// Made on first use, once, whichever thread comes first; kept to the end of the process.
static const CODETABLES& Tables() {
    static const std::unique_ptr<CODETABLES> lpTables = MakeTables();
    return *lpTables;
}

char32_t UnicodeOfCode(unsigned char row, unsigned char cell) {
    if (row < 0xA1 || row > 0xFE || cell < 0xA1 || cell > 0xFE)
        return U'\uFFFD';
    return Tables().wCharOf[row - 0xA1][cell - 0xA1];
}

std::uint16_t CodeOfUnicode(char32_t ch) {
    return ch < 0x80 || ch > 0xFFFF ? 0 : Tables().wCodeOf[ch];
}

char32_t OtherUnicodeOfCode(std::uint16_t wCode) {
    for (const auto& alias : aAlias)
        if (alias.wCode == wCode)
            return alias.w;
    return 0;
}
