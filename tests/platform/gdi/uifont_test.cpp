/*
 * Checks the bitmap UI font: its metrics, the pixels it draws, its clipping and underline, the
 * parsing of menu markers, and the loading of its file. Most drawing tests go through drawn(),
 * which puts text on a fresh Canvas and lets picture() turn it into rows of characters to compare.
 * The clip cases instead draw straight to a Canvas and compare it with the same text on a larger
 * one. The last two tests work on the committed font file, first damaging copies of it and then
 * making it anew with the tool.
 */
#include "platform/gdi/uifont.h"

#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::PixelRect;
using platform::UiFont;

constexpr std::uint32_t kPaper = 0x00FFFFFF;
constexpr std::uint32_t kInk = 0x00123456;
constexpr const char* kSourceFont = "/usr/share/fonts/X11/misc/7x14B-ISO8859-1.pcf.gz";

// A file that cannot be opened gives an empty vector and no error, so callers must check for that.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small surface with a few pixels of padding at the end of every row, which drawing must
// leave alone.
class Canvas {
  public:
    static constexpr int kPadding = 3;

    Canvas(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>((width + kPadding) * height), kPaper) {}

    // The target states the visible width but a stride 3 pixels longer. Code that took the width
    // for the stride would slant the picture and write into the padding.
    UiFont::Target target() { return {pixels_.data(), width_, height_, width_ + kPadding}; }
    PixelRect all() const { return {0, 0, width_, height_}; }
    // x may run into the padding, up to width_ + kPadding - 1, which paddingUntouched relies on.
    std::uint32_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * (width_ + kPadding) + x)];
    }
    bool paddingUntouched() const {
        for (int y = 0; y < height_; ++y)
            for (int x = width_; x < width_ + kPadding; ++x)
                if (at(x, y) != kPaper)
                    return false;
        return true;
    }
    // The picture as rows of '#' (ink) and '.' (paper).
    std::vector<std::string> picture() const {
        // A pixel that is neither ink nor paper becomes '?', so a blended or wrong colour cannot
        // pass for either in a comparison.
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x)
                row += at(x, y) == kInk ? '#' : at(x, y) == kPaper ? '.' : '?';
            rows.push_back(row);
        }
        return rows;
    }

  private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// The clip is the whole canvas, so only the canvas edges cut the text. An underline of -1 marks no
// character.
Canvas drawn(int width, int height, int x, int y, std::string_view text, int underline = -1) {
    Canvas canvas(width, height);
    UiFont::fromResources().drawText(canvas.target(), x, y, text, kInk, canvas.all(), underline);
    return canvas;
}

TEST(UiFontTest, MetricsAreThoseTheDialogsWereDrawnFor) {
    const UiFont& font = UiFont::fromResources();
    EXPECT_EQ(font.averageCharWidth(), 7);
    EXPECT_EQ(font.charHeight(), 16);
    EXPECT_EQ(font.ascent(), 12);
}

TEST(UiFontTest, DrawsTheLetterAOfTheBoldFixedFontAtItsPlace) {
    // One pixel of paper around the cell: nothing may be drawn outside the 7 x 16 cell at (1, 1).
    const Canvas canvas = drawn(9, 18, 1, 1, "A");
    // The cell starts at row 1 and the ascent is 12, so the letter stands on row 12, the last one
    // above the baseline.
    const std::vector<std::string> expected = {
        ".........", ".........", ".........", "..####...", ".######..", ".##..##..",
        ".##..##..", ".##..##..", ".##..##..", ".######..", ".##..##..", ".##..##..",
        ".##..##..", ".........", ".........", ".........", ".........", "........."};
    EXPECT_EQ(canvas.picture(), expected);
    EXPECT_TRUE(canvas.paddingUntouched());
}

TEST(UiFontTest, EveryCharacterAdvancesOneCell) {
    const UiFont& font = UiFont::fromResources();
    EXPECT_EQ(font.textWidth(""), 0);
    EXPECT_EQ(font.textWidth("Open"), 28);
    EXPECT_EQ(font.textWidth("\xE9t\xE9"), 21); // bytes, not UTF-8
    // The second letter of a pair is the first letter drawn one cell to the right.
    const auto pair = drawn(14, 16, 0, 0, "AA").picture();
    for (const auto& row : pair)
        EXPECT_EQ(row.substr(0, 7), row.substr(7, 7));
}

TEST(UiFontTest, BytesWithoutAGlyphDrawAsAQuestionMark) {
    const auto question = drawn(7, 16, 0, 0, "?").picture();
    // The samples come from the control codes below 0x20, from 0x7F, and from 0x80 to 0x9F, the
    // ranges ISO 8859-1 leaves without printable characters.
    for (const char* text : {"\x01", "\x1F", "\x7F", "\x85", "\x9F"})
        EXPECT_EQ(drawn(7, 16, 0, 0, text).picture(), question) << int(text[0] & 0xFF);
    // Latin-1 letters have glyphs of their own: e acute is neither e nor the stand-in.
    const auto eAcute = drawn(7, 16, 0, 0, "\xE9").picture();
    EXPECT_NE(eAcute, question);
    EXPECT_NE(eAcute, drawn(7, 16, 0, 0, "e").picture());
}

// Clipped drawing is unclipped drawing with everything outside the clip and the target left
// alone, wherever the text starts, even partly off the target.
struct ClipCase {
    const char* name;
    int x, y;
    PixelRect clip;
};

// GoogleTest finds this function by its name and argument type and uses it to describe a failing
// case, instead of dumping the bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
    const PixelRect& r = c.clip;
    *os << c.name << ": text at (" << c.x << ", " << c.y << "), clip (" << r.left << ", " << r.top
        << ")-(" << r.right << ", " << r.bottom << ")";
}

class UiFontClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(UiFontClipTest, TouchesOnlyPixelsInsideClipAndTarget) {
    const ClipCase& c = GetParam();
    // With a margin of 20 the reference is 60 x 52. The text is 28 x 16, so even the case at (9,
    // 2) ends at column 56 and row 37, and the one at (-5, -3) starts at (15, 17): nothing is cut
    // off.
    constexpr int kWidth = 20, kHeight = 12, kMargin = 20;
    const std::string text = "W&gy";
    // The reference is the same text on a canvas large enough that nothing is cut off.
    const Canvas reference =
        drawn(kWidth + 2 * kMargin, kHeight + 2 * kMargin, c.x + kMargin, c.y + kMargin, text);
    Canvas canvas(kWidth, kHeight);
    UiFont::fromResources().drawText(canvas.target(), c.x, c.y, text, kInk, c.clip);
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Right and bottom are exclusive. An inverted clip holds no pixel by this test, since
            // no x is both at least 12 and below 3.
            const bool inside =
                x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
            const std::uint32_t unclipped = reference.at(x + kMargin, y + kMargin);
            ASSERT_EQ(canvas.at(x, y), inside ? unclipped : kPaper) << "at " << x << ", " << y;
            inked += canvas.at(x, y) == kInk;
        }
    }
    EXPECT_TRUE(canvas.paddingUntouched());
    // Without this check a case would also pass if nothing were drawn where ink belongs. Clips
    // that are empty or start beyond the target are excused.
    if (!c.clip.empty() && c.clip.left < kWidth && c.clip.top < kHeight) {
        EXPECT_GT(inked, 0) << "the case should show some ink";
    }
}

// The cases cover a clip inside the target, one beyond it on all sides, text starting or ending
// outside the target, and clips without area.
const ClipCase kClips[] = {ClipCase{"Whole", 1, 0, {0, 0, 20, 12}},
                           ClipCase{"InnerBox", 1, 0, {3, 4, 11, 9}},
                           ClipCase{"ClipLargerThanTarget", 2, 1, {-50, -50, 500, 500}},
                           ClipCase{"TextStartsLeftOfAndAboveTarget", -5, -3, {-10, -10, 20, 12}},
                           ClipCase{"TextRunsOffTheRightAndBottom", 9, 2, {0, 0, 20, 12}},
                           ClipCase{"EmptyClip", 1, 0, {5, 5, 5, 9}},
                           ClipCase{"InvertedClip", 1, 0, {12, 9, 3, 2}}};

// The names of the cases become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UiFontClipTest, testing::ValuesIn(kClips),
                         testing_support::CaseNames(kClips, &ClipCase::name));

TEST(UiFontTest, UnderlinesTheMarkedCharacterUnderTheBaseline) {
    const auto plain = drawn(30, 16, 0, 0, "Open").picture();
    const auto marked = drawn(30, 16, 0, 0, "Open", 1).picture();
    // The underline is the only difference: the row under the baseline (12), six pixels under
    // the 'p' (cell 7 to 13), leaving the gap to the next letter.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool underline = y == 12 && x >= 7 && x < 13;
            EXPECT_EQ(marked[y][x], underline ? '#' : plain[y][x]) << "at " << x << ", " << y;
        }
    }
    // Anything but the index of a drawn character underlines nothing.
    for (int index : {-1, 4, 100})
        EXPECT_EQ(drawn(30, 16, 0, 0, "Open", index).picture(), plain) << index;
}

struct MnemonicCase {
    const char* label;
    const char* text;
    int underline;
};

TEST(UiFontTest, MnemonicMarkersAreTakenOutAndTheFirstIsUnderlined) {
    // The underline is an index into the resulting text, not the label: "A&&B&c" becomes "A&Bc",
    // where c is at 3. A doubled marker leaves one plain '&', later single markers vanish without
    // moving the underline, and one at the very end is dropped.
    const MnemonicCase cases[] = {
        {"&Open", "Open", 0},    {"E&xit", "Exit", 1},
        {"&&Save", "&Save", -1}, {"A&&B&c", "A&Bc", 3},
        {"&a&b", "ab", 0},       {"Trail&", "Trail", -1},
        {"&&&x", "&x", 1},       {"", "", -1},
        {"&&", "&", -1},         {"No marks", "No marks", -1},
    };
    for (const auto& c : cases) {
        const auto parsed = platform::parseMnemonic(c.label);
        EXPECT_EQ(parsed.text, c.text) << c.label;
        EXPECT_EQ(parsed.underline, c.underline) << c.label;
    }
}

TEST(UiFontTest, RefusesBytesThatAreNotAFontOfItsLayout) {
    const std::vector<std::uint8_t> good = readFile(VANTREL_SOURCE_DIR "/resources/uifont");
    // The undamaged bytes must load first, or the refusals below could have a cause that has
    // nothing to do with the damage.
    ASSERT_TRUE(UiFont::fromBytes(good).has_value());
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Changes one byte in a copy, so the cases do not build on each other's damage.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const Damage cases[] = {
        {"empty", {}},
        {"header only", {good.begin(), good.begin() + 12}},
        {"one byte short", {good.begin(), good.end() - 1}},
        {"one byte over",
         [&] {
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         }()},
        {"wrong magic", changed(0, 'X')},
        {"unknown version", changed(4, 2)},
        {"range that does not match the glyphs", changed(5, 0x21)},
        {"cell wider than a row's bits", changed(7, 9)},
        {"ascent below the glyph", changed(9, 14)},
        {"line shorter than the glyph", changed(10, 13)},
        {"glyph height that does not fit the size", changed(8, 15)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(UiFont::fromBytes(c.bytes).has_value()) << c.what;
}

TEST(UiFontTest, CommittedFontIsWhatTheToolMakesFromTheDebianFont) {
    // scripts/setup.sh installs it; a machine without it has not been set up.
    if (!std::filesystem::exists(kSourceFont))
        GTEST_FAIL() << kSourceFont << " is missing: install Debian's xfonts-base";
    testing_support::TempDir dir;
    const auto made = dir.path() / "uifont";
    // The tool writes to a temporary folder, so the committed font is only read.
    const std::string command =
        std::string(BUILT_PROGRAM("make_ui_font") " ") + kSourceFont + " " + made.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto committed = readFile(VANTREL_SOURCE_DIR "/resources/uifont");
    // Two unreadable files would both come back empty and compare as equal.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(readFile(made) == committed) << "resources/uifont differs from what the tool makes";
}

} // namespace
