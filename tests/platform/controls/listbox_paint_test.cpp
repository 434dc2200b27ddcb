// The pixels of a list box: its border, the items in their rows, the selection's colours and
// the dotted focus frame.
#include "tests/platform/controls/listbox_fixture.h"

namespace {

using layer_testing::kWhite;
using listbox_testing::kItemHeight;
using listbox_testing::kListHeight;
using listbox_testing::kListWidth;
using listbox_testing::ListBoxTest;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kNavy = 0x000080;

class ListBoxPaintTest : public ListBoxTest {
  protected:
    std::uint32_t at(int x, int y) { return pixel(list(), x, y); }

    // The pixels of one row that shows, inside the border.
    std::vector<std::uint32_t> rowPixels(int n) {
        std::vector<std::uint32_t> pixels;
        for (int y = 1 + n * kItemHeight; y < 1 + (n + 1) * kItemHeight; ++y)
            for (int x = 1; x < clientWidth() - 1; ++x)
                pixels.push_back(at(x, y));
        return pixels;
    }

    static std::size_t count(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
        return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
    }
};

TEST_F(ListBoxPaintTest, ItemsStandInTheirRowsInsideABlackBorder) {
    add("MMMM");
    add("");
    add("MMMM");
    pump();
    for (const POINT p : {POINT{0, 0}, POINT{kListWidth - 1, 0}, POINT{0, kListHeight - 1},
                          POINT{kListWidth - 1, kListHeight - 1}})
        EXPECT_EQ(at(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_GT(count(rowPixels(0), kBlack), 20u);
    EXPECT_EQ(count(rowPixels(1), kBlack), 0u) << "an empty item";
    EXPECT_EQ(rowPixels(2), rowPixels(0)) << "the same text draws the same in another row";
    EXPECT_EQ(count(rowPixels(3), kWhite), rowPixels(3).size()) << "no item";
}

TEST_F(ListBoxPaintTest, TheSelectedItemIsNavyWithWhiteText) {
    add("MMMM");
    add("MMMM");
    const auto unselected = (pump(), rowPixels(1));
    SendMessage(list(), LB_SETCURSEL, 1, 0);
    pump();
    const auto selected = rowPixels(1);
    EXPECT_EQ(count(selected, kNavy) + count(selected, kWhite), selected.size());
    EXPECT_EQ(count(selected, kWhite), count(unselected, kBlack)) << "the text turned white";
    EXPECT_EQ(count(rowPixels(0), kNavy), 0u);
}

TEST_F(ListBoxPaintTest, TheFocusedItemHasADottedFrame) {
    add("MMMM");
    add("MMMM");
    SendMessage(list(), LB_SETCURSEL, 0, 0);
    pump();
    // Along the top of the selected row, every other pixel turns from navy to its opposite.
    const auto topEdge = [&] {
        std::vector<std::uint32_t> edge;
        for (int x = 1; x < 11; ++x)
            edge.push_back(at(x, 1));
        return edge;
    };
    EXPECT_EQ(topEdge(), std::vector<std::uint32_t>(10, kNavy)) << "no frame without the focus";
    SetFocus(list());
    pump();
    const std::uint32_t dot = kNavy ^ 0xFFFFFF;
    EXPECT_EQ(topEdge(), (std::vector<std::uint32_t>{dot, kNavy, dot, kNavy, dot, kNavy, dot, kNavy,
                                                     dot, kNavy}));
    // With nothing selected the frame marks the first item, where the keys start from.
    SendMessage(list(), LB_SETCURSEL, 0xFFFF, 0);
    pump();
    EXPECT_EQ(at(1, 1), kBlack) << "white inverted";
    EXPECT_EQ(at(2, 1), kWhite);
}

TEST_F(ListBoxPaintTest, ChineseNamesAreDrawnFromTheGlyphStore) {
    add("\xE6\x96\x87"); // 文
    pump();
    std::size_t ink = 0;
    for (int y = 1; y < 1 + kItemHeight; ++y)
        for (int x = 3; x < 3 + 16; ++x)
            ink += at(x, y) == kBlack;
    EXPECT_GT(ink, 10u);
}

} // namespace
