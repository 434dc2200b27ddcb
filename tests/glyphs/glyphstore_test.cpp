/*
 * Checks the loaded glyph store against the four committed blob files, read from the source tree
 * independently of the loader. The fixture loads the store before each test, and the tests then go
 * through FindGlyph or the base pointers the load leaves behind. Between them they fix where each
 * blob begins, which slots are blank, what a number outside 0 to 7425 gives, and that a second
 * load moves nothing.
 */
#include "glyphs/glyphstore.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> CommittedBlob(int blob) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/resources/fontfile" + std::to_string(blob),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GlyphStore : public ::testing::Test {
  protected:
    void SetUp() override { LoadGlyphStore(kProgramInstance); }
};

TEST_F(GlyphStore, FindsEachGlyphInItsBlob) {
    // The first and last glyph of each blob. Glyph 3712 is number 3712 - 1857 = 1855 of blob 1, at
    // 1855 * 32 = 59360.
    struct {
        short glyph;
        int blob;
        int offset;
    } const cases[] = {
        {0, 0, 0},        {1856, 0, 59392}, {1857, 1, 0}, {3712, 1, 59360},
        {3713, 2, 0},     {5569, 2, 59392}, {5570, 3, 0}, {7425, 3, 59360},
    };
    std::vector<unsigned char> blobs[4];
    for (int i = 0; i < 4; ++i)
        blobs[i] = CommittedBlob(i);
    for (const auto& c : cases) {
        const BYTE* glyph = FindGlyph(c.glyph);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(std::memcmp(glyph, blobs[c.blob].data() + c.offset, cbGlyph), 0)
            << "glyph " << c.glyph;
    }
}

TEST_F(GlyphStore, VariablesHoldTheBlobsInTheirOwnOrder) {
    // Listed by blob number: fontfile0 lies at lpBaseFont2, fontfile2 at lpBaseFont0.
    const BYTE* const bases[] = {lpBaseFont2, lpBaseFont3, lpBaseFont0, lpBaseFont1};
    for (int blob = 0; blob < 4; ++blob) {
        const auto bytes = CommittedBlob(blob);
        ASSERT_EQ(bytes.size(), blob % 2 == 0 ? 59424u : 59392u);
        EXPECT_EQ(std::memcmp(bases[blob], bytes.data(), bytes.size()), 0) << "fontfile" << blob;
    }
    EXPECT_EQ(FindGlyph(1856), lpBaseFont2 + 59392);
    EXPECT_EQ(FindGlyph(7425), lpBaseFont1 + 59360);
}

TEST_F(GlyphStore, BlankAndEmptySlotsAreWhiteAndHanziAreNot) {
    auto inked = [](short glyph) {
        const BYTE* bytes = FindGlyph(glyph);
        return std::any_of(bytes, bytes + cbGlyph, [](BYTE b) { return b != 0; });
    };
    EXPECT_FALSE(inked(0)) << "the blank";
    // Symbols are numbered 94 to a lead byte from 0xA1: (0xA7 - 0xA1) * 94 + (0xFE - 0xA1) = 657.
    EXPECT_FALSE(inked(657)) << "(0xA7, 0xFE) is unassigned";
    EXPECT_FALSE(inked(94)) << "(0xA2, 0xA1) is unassigned";
    EXPECT_TRUE(inked(658)) << "the first hanzi";
    EXPECT_TRUE(inked(220)) << "full-width A";
    EXPECT_TRUE(inked(7425));
}

TEST_F(GlyphStore, NumbersOutsideTheStoreGiveTheStandIn) {
    const short outside[] = {-1, -161, -15295, 7426, 8178, SHRT_MAX, SHRT_MIN};
    for (short glyph : outside)
        EXPECT_EQ(FindGlyph(glyph), StandInGlyph) << glyph;
    EXPECT_TRUE(std::any_of(StandInGlyph, StandInGlyph + cbGlyph, [](BYTE b) { return b != 0; }));
}

TEST_F(GlyphStore, ReloadingKeepsTheSameAddressesAndBytes) {
    const BYTE* before = FindGlyph(4000);
    // A copy is needed because `before` points into the store itself, which the reload may write
    // again.
    std::vector<BYTE> bytes(before, before + cbGlyph);
    LoadGlyphStore(kProgramInstance);
    EXPECT_EQ(FindGlyph(4000), before);
    EXPECT_EQ(std::vector<BYTE>(before, before + cbGlyph), bytes);
}

} // namespace
