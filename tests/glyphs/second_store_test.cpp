// The second glyph store: exactly what the generator makes of the installed fonts, a glyph for
// every character the blobs do not draw, found by the character, each glyph reached once.
#include "glyphs/glyphstore.h"
#include "glyphs/secondstore.h"
#include "platform/resources/resources.h"
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"
#include "text/gbcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// These two paths are the tool's inputs, in the order its command line takes them, with the output
// path third.
constexpr const char* kTaipei = "/usr/share/fonts/X11/misc/taipei16.pcf.gz";
constexpr const char* kUnifont = "/usr/share/unifont/unifont.hex";

// Runs the generator into a temporary directory and compares its output with the resource kept in
// the source tree. A missing font or tool fails the test rather than skipping it, and each
// GTEST_FAIL returns at once.
TEST(SecondStore, MatchesTheFontsByteForByte) {
    const std::string tool = BUILT_PROGRAM("make_second_store");
    // scripts/setup.sh installs all three; a machine without them has not been set up.
    if (!std::filesystem::exists(kTaipei))
        GTEST_FAIL() << kTaipei << " is missing: install Debian's xfonts-intl-chinese";
    if (!std::filesystem::exists(kUnifont))
        GTEST_FAIL() << kUnifont << " is missing: install Debian's unifont";
    if (!std::filesystem::exists(tool))
        GTEST_FAIL() << tool << " was not built: install Debian's libfreetype-dev";
    testing_support::TempDir dir;
    const std::string made = (dir.path() / "planeglyphs").string();
    const std::string command = tool + " " + kTaipei + " " + kUnifont + " " + made;
    // Only a zero status lets the test go on to read the output.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string bytes = tools_testing::FileContents(made);
    // The first cbPresence bytes come before the glyphs, so a file no longer than that holds no
    // glyph.
    EXPECT_GT(bytes.size(), static_cast<std::size_t>(cbPresence));
    // Compared inside EXPECT_TRUE, so that a mismatch prints the message below and not two binary
    // files.
    EXPECT_TRUE(bytes == tools_testing::FileContents(std::filesystem::path(VANTREL_SOURCE_DIR) /
                                                     "resources/planeglyphs"))
        << "resources/planeglyphs differs from what the fonts give";
}

TEST(SecondStore, ToolRefusesWhatIsNoFontAndWritesNothing) {
    const std::string tool = BUILT_PROGRAM("make_second_store");
    if (!std::filesystem::exists(tool))
        GTEST_FAIL() << tool << " was not built: install Debian's libfreetype-dev";
    testing_support::TempDir dir;
    // Eight hex digits make 4 bytes, where a line of Unifont's hex format has 32 or 64 digits, for
    // a glyph 8 or 16 pixels wide and 16 high.
    const std::string notHex = dir.write("bad.hex", "0041:0000183C\n");
    const std::string notFont = dir.write("bad.pcf", "no font here");
    const std::string made = (dir.path() / "planeglyphs").string();
    // Each command has one bad argument: a malformed hex file, a text file in place of the PCF
    // font, then a hex file that was never written.
    const std::string runs[] = {tool + " " + kTaipei + " " + notHex + " " + made,
                                tool + " " + notFont + " " + kUnifont + " " + made,
                                tool + " " + kTaipei + " " + (dir.path() / "none.hex").string() +
                                    " " + made};
    for (const std::string& command : runs) {
        EXPECT_NE(std::system((command + " 2>/dev/null").c_str()), 0) << command;
        // The runs share one output path, so a file left by one would fail the checks of those
        // after it too.
        EXPECT_FALSE(std::filesystem::exists(made)) << command;
    }
}

class SecondStoreLookUp : public ::testing::Test {
  protected:
    void SetUp() override { LoadGlyphStore(kProgramInstance); }
};

// Over the whole plane: each glyph of the store is the glyph of one character, in the order of
// the characters, and every glyph of the resource is reached.
TEST_F(SecondStoreLookUp, EachGlyphBelongsToOneCharacterInOrder) {
    // The pointer arithmetic below needs a loaded store, hence ASSERT.
    ASSERT_NE(lpSecondStore, nullptr) << "the store was not loaded whole";
    const HRSRC info = FindResource(kProgramInstance, "planeglyphs", "CHINESEFONT");
    const long size = SizeofResource(kProgramInstance, info);
    const BYTE* first = lpSecondStore + cbPresence;
    const BYTE* next = first;
    // The counter has to be wider than 16 bits: it must reach 0x10000 for the loop to end.
    for (char32_t ch = 0; ch < 0x10000; ++ch) {
        const BYTE* glyph = FindCharGlyph(ch);
        if (glyph == StandInGlyph)
            continue;
        // The first character held must give offset 0, the next cbGlyph, and so on. A shared,
        // skipped or misplaced glyph breaks the sequence, and stopping there avoids a failure for
        // every later character.
        ASSERT_EQ(glyph, next) << "U+" << std::hex << static_cast<unsigned>(ch);
        next += cbGlyph;
    }
    // Glyphs at the end that no character reaches would leave this difference short of the
    // resource's size.
    EXPECT_EQ(next - first, size - cbPresence);
}

// What the store holds and what it leaves to the blobs or to the stand-in.
TEST_F(SecondStoreLookUp, HoldsWhatTheBlobsDoNotDraw) {
    // Surrogates and 0x110000 are given as plain numbers because a character literal cannot name
    // them.
    struct {
        char32_t ch;
        bool held;
        const char* what;
    } const cases[] = {
        {U'\u9555', true, "镕, simplified, not in GB2312"},
        {U'\u5011', true, "們, traditional"},
        {U'\u3094', true, "ゔ, a kana GB2312 lacks"},
        {U'\uAC00', true, "가, Hangul"},
        {U'\u03AC', true, "ά, Greek beyond GB2312"},
        {U'\u00A0', true, "the no-break space, the first character past the controls"},
        {U'\uD7FB', true, "the last character before the surrogates"},
        {U'\uF900', true, "the first character after the private use area"},
        {U'\uFFFC', true, "the object replacement character"},
        {U'\u4E2D', false, "中, drawn by the blobs"},
        {U'\u03A9', false, "Ω, drawn by the blobs"},
        {U'\u2014', false, "the dash drawn with the code A1AA"},
        {U'A', false, "ASCII, drawn in full width by map"},
        {U'\u0085', false, "a control"},
        {0xD800, false, "a surrogate"},
        {0xDFFF, false, "the last surrogate"},
        {U'\uE000', false, "private use"},
        {U'\uF8FF', false, "the last of private use"},
        {U'\uFFFD', false, "the replacement character, shown as the stand-in"},
        {U'\U00010000', false, "the first character beyond the plane"},
        {U'\U0001F600', false, "an emoji"},
        {0x110000, false, "no character at all"},
    };
    for (const auto& c : cases) {
        const BYTE* glyph = FindCharGlyph(c.ch);
        EXPECT_EQ(glyph != StandInGlyph, c.held) << c.what;
        // The no-break space is held, yet blank by nature, so it is exempt from the check for ink.
        if (c.held && c.ch != U'\u00A0') {
            EXPECT_TRUE(std::any_of(glyph, glyph + cbGlyph, [](BYTE b) { return b != 0; }))
                << c.what << " is blank";
        }
    }
}

// Every character of the rows the blobs skip, pinyin, bopomofo and box drawing, has its glyph;
// no character with a code the blobs draw takes room.
TEST_F(SecondStoreLookUp, EveryCharacterOfTheSkippedRowsAndNoneTheBlobsDraw) {
    int skipped = 0;
    // 87 rows of 94 cells, 8178 codes in all.
    for (int row = 0xA1; row <= 0xF7; ++row)
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            const char32_t ch =
                UnicodeOfCode(static_cast<unsigned char>(row), static_cast<unsigned char>(cell));
            // A code that decodes to no character has nothing to look up.
            if (ch == U'\uFFFD')
                continue;
            const bool held = FindCharGlyph(ch) != StandInGlyph;
            const bool inSkippedRow = row >= 0xA8 && row <= 0xAF;
            skipped += inSkippedRow;
            EXPECT_EQ(held, inSkippedRow) << std::hex << row << cell;
        }
    // Without this count, a decoder that gave U+FFFD for all of these rows would pass, since the
    // loop skips such codes.
    EXPECT_GT(skipped, 100) << "the rows A8 and A9 decode to their characters";
}

} // namespace
