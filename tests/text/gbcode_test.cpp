#include "platform/win.h"
#include "text/gbcode.h"

#include <gtest/gtest.h>

namespace {

// The table is made from one decoding of every code at once; each code decoded alone must give
// the same, both ways, with GB2312's 7445 characters and not one more.
TEST(CodeTable, AgreesWithEachCodeDecodedAlone) {
    int nCharacters = 0;
    for (int row = 0xA1; row <= 0xFE; ++row)
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            const char code[2] = {static_cast<char>(row), static_cast<char>(cell)};
            WCHAR w[2] = {};
            const int cch = MultiByteToWideChar(CP_GB2312, MB_ERR_INVALID_CHARS, code, 2, w, 2);
            const auto r = static_cast<unsigned char>(row), c = static_cast<unsigned char>(cell);
            if (cch != 1 || w[0] == u'\uFFFD') {
                EXPECT_EQ(UnicodeOfCode(r, c), U'\uFFFD') << std::hex << row << cell;
                continue;
            }
            ++nCharacters;
            EXPECT_EQ(UnicodeOfCode(r, c), char32_t{w[0]}) << std::hex << row << cell;
            EXPECT_EQ(CodeOfUnicode(w[0]), row << 8 | cell) << std::hex << row << cell;
        }
    EXPECT_EQ(nCharacters, 7445);
}

TEST(CodeTable, BytesOutsideTheCodesAreNoCharacter) {
    EXPECT_EQ(UnicodeOfCode(0xA0, 0xA1), U'\uFFFD');
    EXPECT_EQ(UnicodeOfCode(0xB0, 0xFF), U'\uFFFD');
    EXPECT_EQ(CodeOfUnicode(U'A'), 0);
    EXPECT_EQ(CodeOfUnicode(U'\U0001F600'), 0);
}

} // namespace
