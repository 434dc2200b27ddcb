#include "text/gbcode.h"

#include "text/gbcode_table.h"

#include <memory>

constexpr int nCodeByte = 0xFE - 0xA1 + 1;

// The characters of the codes come made with the program; the codes of the characters are
// found from them once. Every GB2312 character lies below U+10000.
struct CODETABLES {
    std::uint16_t wCodeOf[0x10000]; // 0 for none
};

// Characters the decoding gives other code points than today's texts write: the dash of ——
// as U+2014 where the decoding has U+2015, the middle dot of a foreign name as U+00B7 where it
// has U+30FB, and the wave dash as U+301C where it has U+FF5E. They are drawn with the same
// glyph; what a code copies as stays the decoding's.
static const struct {
    char32_t w;
    std::uint16_t wCode;
} aAlias[] = {{U'\u2014', 0xA1AA}, {U'\u00B7', 0xA1A4}, {U'\u301C', 0xA1AB}};

static std::unique_ptr<CODETABLES> MakeTables() {
    auto lpTables = std::make_unique<CODETABLES>();
    for (int i = 0; i < nCodeByte; i++)
        for (int j = 0; j < nCodeByte; j++) {
            const char16_t w = wCharOfCode[i][j];
            if (w != u'\uFFFD' && w >= 0x80 && lpTables->wCodeOf[w] == 0)
                lpTables->wCodeOf[w] = static_cast<std::uint16_t>((0xA1 + i) << 8 | (0xA1 + j));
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
    return wCharOfCode[row - 0xA1][cell - 0xA1];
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
