// The pixels of an edit control: its border, the selection's colours, the caret and where it
// stands, and the text scrolled sideways to keep the caret in sight.
#include "glyphs/secondstore.h"
#include "platform/backend/virtualkeys.h"
#include "platform/resources/hanzi_glyphs.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

using edit_testing::EditTest;
using edit_testing::kEditHeight;
using edit_testing::kEditWidth;
using layer_testing::kWhite;

// Types, selects and moves the focus in the fixture's edit control, then reads its pixels back.
// Expected columns come from the fixture's xBefore and rows from its lineTop, so they follow the
// font's measurements. The caret is found by searching the picture for a black bar, and colours
// are counted over a range of columns in the text line. The tests pump after a round of changes
// and before they read, so that the pixels show the new state.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kNavy = 0x000080;

class EditPaintTest : public EditTest {
  protected:
    std::uint32_t at(int x, int y) { return pixel(edit(), x, y); }

    int lineHeight() const { return platform::UiFont::fromResources().charHeight(); }

    // The columns of the text line that are black from its top to its bottom: the caret's.
    std::vector<int> caretColumns() {
        // The search leaves out the first and last columns: the border there is black from top to
        // bottom and would pass for a caret. A column counts only if it is black over the full
        // line height, which sets the bar apart from ordinary strokes.
        std::vector<int> columns;
        for (int x = 1; x < kEditWidth - 1; ++x) {
            bool bar = true;
            for (int y = lineTop(); y < lineTop() + lineHeight() && bar; ++y)
                bar = at(x, y) == kBlack;
            if (bar)
                columns.push_back(x);
        }
        return columns;
    }

    // The range is half open, so neighbouring ranges share no column. A caret standing at right is
    // not counted.
    std::size_t countInLine(std::uint32_t colour, int left, int right) {
        std::size_t count = 0;
        for (int y = lineTop(); y < lineTop() + lineHeight(); ++y)
            for (int x = left; x < right; ++x)
                count += at(x, y) == colour;
        return count;
    }
};

TEST_F(EditPaintTest, ABlackBorderAroundWhite) {
    pump();
    for (const POINT p : {POINT{0, 0}, POINT{kEditWidth - 1, 0}, POINT{0, kEditHeight - 1},
                          POINT{kEditWidth - 1, kEditHeight - 1}, POINT{80, 0}, POINT{0, 12}})
        EXPECT_EQ(at(p.x, p.y), kBlack) << p.x << "," << p.y;
    for (const POINT p : {POINT{1, 1}, POINT{80, 1}, POINT{kEditWidth - 2, kEditHeight - 2}})
        EXPECT_EQ(at(p.x, p.y), kWhite) << p.x << "," << p.y;
}

TEST_F(EditPaintTest, TheCaretStandsWhereTheNextCharacterBegins) {
    backend().text("abc");
    pump();
    EXPECT_EQ(caretColumns(), (std::vector<int>{xBefore(3)}));
    backend().key(VK_HOME);
    backend().key(VK_RIGHT);
    pump();
    EXPECT_EQ(caretColumns(), (std::vector<int>{xBefore(1)}));
    SetFocus(parent());
    pump();
    EXPECT_TRUE(caretColumns().empty()) << "no caret without the focus";
}

TEST_F(EditPaintTest, TheSelectionIsNavyWithWhiteTextWhileFocused) {
    // Identical letters, so that the two selected ones can be compared pixel for pixel in number
    // with the two before them.
    setText("MMMMMM");
    select(2, 4);
    pump();
    const int left = xBefore(2), right = xBefore(4);
    // Both counts together must fill the rectangle, which leaves no room for black or a blended
    // colour.
    EXPECT_EQ(countInLine(kNavy, left, right) + countInLine(kWhite, left, right),
              static_cast<std::size_t>((right - left) * lineHeight()))
        << "nothing but navy and white in the selection";
    EXPECT_GT(countInLine(kNavy, left, right), 0u);
    EXPECT_GT(countInLine(kWhite, left, right), 0u) << "the selected text is white";
    EXPECT_EQ(countInLine(kNavy, 1, left) + countInLine(kNavy, right, kEditWidth - 1), 0u)
        << "no navy outside the selection";
    EXPECT_GT(countInLine(kBlack, xBefore(0), left), 0u) << "the rest of the text is black";
    EXPECT_EQ(countInLine(kWhite, left, right), countInLine(kBlack, xBefore(0), left))
        << "the same letters, white on navy and black on white";

    SetFocus(parent());
    pump();
    EXPECT_EQ(countInLine(kNavy, 1, kEditWidth - 1), 0u) << "hidden without the focus";
}

TEST_F(EditPaintTest, ChineseCharactersAreDrawnFromTheGlyphStore) {
    backend().text("\xE6\x96\x87"); // 文
    pump();
    // The character is 16 pixels wide whatever the average width of the UI font, so the caret
    // moves by 16 too.
    EXPECT_GT(countInLine(kBlack, xBefore(0), xBefore(0) + 16), 10u);
    EXPECT_EQ(caretColumns(), (std::vector<int>{xBefore(0) + 16}));
}

// Every character the viewer can draw in a book, the edit draws with the same glyph: 镕 and ā
// from the second store (as the program reads it), 中 from the glyph store, side by side.
TEST_F(EditPaintTest, CharactersGb2312LacksAreDrawnFromTheSecondStore) {
    LoadSecondStore(kProgramInstance);
    ASSERT_NE(lpSecondStore, nullptr);
    const auto zhong = platform::glyphNumberOfCodePair(0xD6, 0xD0);
    ASSERT_TRUE(zhong);
    const std::span<const std::uint8_t> glyphs[] = {{FindCharGlyph(U'\u9555'), 32},
                                                    {FindCharGlyph(U'\u0101'), 32},
                                                    platform::hanziGlyph(*zhong)};
    backend().text("\xE9\x95\x95\xC4\x81\xE4\xB8\xAD"); // 镕ā中
    pump();
    EXPECT_EQ(text(), "\xE9\x95\x95\xC4\x81\xE4\xB8\xAD");
    const int glyphTop = lineTop() + (lineHeight() - 16) / 2;
    for (int n = 0; n < 3; ++n) {
        const auto& glyph = glyphs[n];
        ASSERT_EQ(glyph.size(), 32u);
        int ink = 0;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) {
                const bool set =
                    ((glyph[2 * row] << 8 | glyph[2 * row + 1]) & (0x8000 >> column)) != 0;
                ink += set;
                ASSERT_EQ(at(xBefore(0) + 16 * n + column, glyphTop + row), set ? kBlack : kWhite)
                    << "character " << n << " at " << column << ", " << row;
            }
        EXPECT_GT(ink, 10) << "character " << n << " has ink";
    }
    // A glyph's full-height stroke looks like a caret too; the caret is the last such column.
    const std::vector<int> bars = caretColumns();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back(), xBefore(0) + 48);
}

TEST_F(EditPaintTest, TheTextScrollsToKeepTheCaretInSight) {
    // 175 - 3 = 172, the start of the right margin; the caret has to stay left of it.
    const int areaRight = kEditWidth - edit_testing::kTextLeft;
    backend().text(std::string(60, 'x'));
    pump();
    const auto atEnd = caretColumns();
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_LT(atEnd[0], areaRight);
    EXPECT_GT(atEnd[0], xBefore(0));
    // The last characters stand just before the caret; the text left of the area is gone.
    EXPECT_GT(countInLine(kBlack, atEnd[0] - charWidth(), atEnd[0]), 0u);
    // Columns 1 and 2 lie between the border and the text. A character half scrolled out must not
    // leave ink there.
    EXPECT_EQ(countInLine(kBlack, 1, edit_testing::kTextLeft), 0u) << "clipped to the margin";

    backend().key(VK_HOME);
    pump();
    EXPECT_EQ(caretColumns(), (std::vector<int>{xBefore(0)}));
    backend().key(VK_END);
    pump();
    // End has to restore the same scroll position that typing reached.
    EXPECT_EQ(caretColumns(), atEnd);
}

TEST_F(EditPaintTest, ADisabledEditDrawsItsTextGray) {
    setText("MMMM");
    // setText puts the caret at the start, inside the columns counted below. Taking the focus away
    // removes its black bar, which would otherwise be counted as black text.
    SetFocus(parent());
    EnableWindow(edit(), FALSE);
    pump();
    EXPECT_EQ(countInLine(kBlack, xBefore(0), xBefore(4)), 0u);
    EXPECT_GT(countInLine(0x808080, xBefore(0), xBefore(4)), 0u);
}

} // namespace
