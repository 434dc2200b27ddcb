// A bar with two popups: going from one to the other with the mouse and the arrows, mnemonics,
// and a separator between a popup's items.
#include "tests/platform/nonclient/menu_fixture.h"

#include "platform/nonclient/menu_from_template.h"
#include "platform/resources/templates.h"

namespace {

using menu_testing::kBlack;
using menu_testing::kGray;
using menu_testing::kLeft;
using menu_testing::kNavy;
using menu_testing::kTop;
using menu_testing::kWidth;
using menu_testing::Log;
using menu_testing::MenuTest;

// Builds menus from template text and gives them to windows, then moves through them by mouse,
// arrows and mnemonics. The results are read from three places: the pixels of the bar and the
// popup, the messages recorded for the window, and the commands posted. SetUp swaps the fixture's
// window for one with the two-popup bar, and the separator test swaps it once more. Several tests
// go on from a menu left open by the step before, so the order of their clicks and keys matters.
constexpr int kCopy = 10, kPaste = 11;

// Text that does not parse fails the test and prints itself, but gives a null handle instead of
// dereferencing the missing items.
HMENU MenuFrom(const char* text) {
    const auto items = platform::ParseMenuTemplate(text);
    EXPECT_TRUE(items) << text;
    return items ? platform::MakeMenu(*items) : HMENU{};
}

// The flag 0x80 marks the last item of its level, so "Close" ends File and "About" ends the bar;
// 0x81 on "Paste &Special" adds the 0x01 that grays it. The literal is raw, so the parser receives
// the backslash in "\x08About" as written.
constexpr const char* kTwoPopups = R"(
POPUP 0x10   "File"
ITEM  0x00 1 "Open"
ITEM  0x80 2 "Close"
POPUP 0x10   "&Edit"
ITEM  0x00 10 "&Copy"
ITEM  0x00 11 "Paste"
ITEM  0x81 12 "Paste &Special"
ITEM  0x80 3 "\x08About"
)";

class MenuPopupsTest : public MenuTest {
  protected:
    // The base class has to run first, because it makes the window destroyed here. hwnd is then
    // set to the new window, at the same place, since the tests go on using it.
    void SetUp() override {
        MenuTest::SetUp();
        DestroyWindow(hwnd);
        registerClass("Plain");
        hwnd = showWindow(kLeft, kTop, MenuFrom(kTwoPopups), "Plain");
    }

    // The columns of the bar that are highlighted.
    std::pair<int, int> highlightedOnBar() {
        // Stays {-1, -1} when nothing is highlighted. Only the two ends are kept, so letters that
        // interrupt the navy on the sampled row do no harm.
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x)
            if (backend().windowPixel(native(), x, 5) == kNavy) {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(MenuPopupsTest, MovingAlongTheBarSwitchesPopups) {
    clickFile();
    const auto [fileLeft, fileRight] = highlightedOnBar();
    ASSERT_EQ(fileLeft, 0);
    // File's highlight ends where Edit begins, so ten pixels further lies over Edit whatever the
    // width of the titles.
    backend().mouseMove(native(), fileRight + 10, 10); // over Edit
    settle();
    const auto inits = recordsOf(hwnd, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[1].wParam, GetSubMenu(GetMenu(hwnd), 1).value);
    // The low word is the popup's position on the bar; the high word is 0 because it is not the
    // window's system menu.
    EXPECT_EQ(inits[1].lParam, MAKELONG(1, 0));
    ASSERT_NE(popupWindow(), 0u);
    const auto [editLeft, editRight] = highlightedOnBar();
    EXPECT_EQ(editLeft, fileRight + 1);
    EXPECT_EQ(popup().x, kLeft + editLeft) << "under Edit now";
    EXPECT_EQ(popupWindows().size(), 1u) << "one popup at a time";
    // Item 2 of 3 is grayed. The popup has to survive this click, as the next one chooses Copy
    // from it.
    clickPopupItem(2, 3);
    EXPECT_TRUE(posted.empty()) << "Paste Special was never enabled in the template";
    clickPopupItem(0, 3);
    EXPECT_EQ(posted, (std::vector<int>{kCopy}));
}

// Passing over About closes the popup but does not end the state in which arrows open popups:
// moving on to File opens one without Down. Both ends wrap, so Right goes from position 2 to 0 and
// Left from 0 to 2.
TEST_F(MenuPopupsTest, WithAPopupOpenTheArrowsOpenTheNeighboursWithTheirFirstItemLit) {
    press(VK_F10);
    press(VK_DOWN);
    press(VK_RIGHT);
    const auto inits = recordsOf(hwnd, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[1].lParam, MAKELONG(1, 0));
    EXPECT_TRUE(coloursIn(popupWindow(), popupItem(0, 3)).contains(kNavy));
    press(VK_RIGHT); // About, which has no popup
    EXPECT_EQ(popupWindow(), 0u);
    press(VK_RIGHT); // round to File, open again
    // File, Edit and File again make three; About adds none.
    ASSERT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 3u);
    EXPECT_EQ(recordsOf(hwnd, WM_INITMENUPOPUP)[2].lParam, MAKELONG(0, 0));
    press(VK_LEFT); // back to About
    EXPECT_EQ(popupWindow(), 0u);
    press(VK_RETURN);
    EXPECT_EQ(posted, (std::vector<int>{menu_testing::kAbout}));
}

TEST_F(MenuPopupsTest, AMnemonicIsUnderlinedAndPicksItsItem) {
    // The same bar without the marker differs by exactly the line under the E.
    const HWND plain = showWindow(kLeft, kTop + 350,
                                  MenuFrom("POPUP 0x10 \"File\"\nITEM 0x80 1 \"Open\"\n"
                                           "POPUP 0x90 \"Edit\"\nITEM 0x80 10 \"Copy\"\n"),
                                  "Plain");
    // Only the left half is compared, as this bar has no About at its right. What differs there
    // can then come only from the marker.
    std::vector<POINT> different;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < kWidth / 2; ++x)
            if (backend().windowPixel(native(), x, y) !=
                backend().windowPixel(platform::NativeWindowOf(plain), x, y))
                different.push_back({x, y});
    ASSERT_FALSE(different.empty());
    for (const POINT& p : different) {
        EXPECT_EQ(p.y, different.front().y) << "one row";
        EXPECT_EQ(backend().windowPixel(native(), p.x, p.y), kBlack);
    }
    // The span from first to last equals the number of pixels only if there are no gaps: columns
    // 40 to 45, for example, need six pixels.
    EXPECT_EQ(different.back().x - different.front().x + 1, static_cast<int>(different.size()))
        << "one line";
    EXPECT_LT(different.size(), 7u) << "under one letter";
    DestroyWindow(plain);
    // The second window was shown after the first, so the focus is put back before keys are sent.
    SetFocus(hwnd);

    Log().clear();
    // Alt is held down while E is struck and released only afterwards, unlike the plain letters
    // that follow once the popup is open.
    backend().keyDown(VK_MENU, platform::ModAlt);
    backend().key('E', platform::ModAlt);
    backend().keyUp(VK_MENU);
    settle();
    ASSERT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 1u);
    EXPECT_EQ(recordsOf(hwnd, WM_INITMENUPOPUP)[0].lParam, MAKELONG(1, 0));
    // The grayed item's letter must leave the popup open, or the C after it would not reach Copy.
    press('S');
    EXPECT_TRUE(posted.empty()) << "Paste Special is grayed";
    press('C');
    EXPECT_EQ(posted, (std::vector<int>{kCopy}));
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN) + countOf(hwnd, WM_CHAR), 0u);
}

// Rows of 18 pixels inside a frame of one, the separator 8 between Copy and Paste.
TEST_F(MenuPopupsTest, ASeparatorIsAGrayLineThatNoKeyOrPointerLightsOrChooses) {
    DestroyWindow(hwnd);
    hwnd = showWindow(kLeft, kTop,
                      MenuFrom("POPUP 0x90 \"Edit\"\nITEM 0x00 10 \"Copy\"\nITEM 0x00 0 \"\"\n"
                               "ITEM 0x80 11 \"Paste\"\n"),
                      "Plain");
    press(VK_F10);
    press(VK_DOWN);
    ASSERT_NE(popupWindow(), 0u);
    // The sum is 46. Row 0 is frame, Copy has rows 1 to 18, the separator 19 to 26, Paste 27 to
    // 44, and row 45 is frame again. The rectangles below follow this, with bottom edges that are
    // not included.
    EXPECT_EQ(popup().height, 2 + 18 + 8 + 18);
    const RECT copy{1, 1, popup().width - 1, 19}, line{1, 19, popup().width - 1, 27},
        paste{1, 27, popup().width - 1, 45};
    EXPECT_EQ(coloursIn(popupWindow(), line),
              (std::set<std::uint32_t>{menu_testing::kWhite, kGray}));
    // Row 23 lies four rows into the separator, and it must be gray across the whole width inside
    // the frame.
    for (int x = line.left; x < line.right; ++x)
        EXPECT_EQ(backend().windowPixel(popupWindow(), x, 23), kGray) << x;
    EXPECT_TRUE(coloursIn(popupWindow(), copy).contains(kNavy)) << "Copy lit first";
    press(VK_DOWN);
    EXPECT_TRUE(coloursIn(popupWindow(), paste).contains(kNavy)) << "Down steps over the line";
    EXPECT_FALSE(coloursIn(popupWindow(), line).contains(kNavy));
    press(VK_UP);
    EXPECT_TRUE(coloursIn(popupWindow(), copy).contains(kNavy)) << "and so does Up";
    backend().mouseMove(popupWindow(), 20, 23);
    settle();
    // Copy was lit by the keys until now, so resting on the separator also takes away the
    // highlight that was there.
    for (const RECT& row : {copy, line, paste})
        EXPECT_FALSE(coloursIn(popupWindow(), row).contains(kNavy)) << "the pointer lights nothing";
    backend().click(popupWindow(), 20, 23);
    settle();
    EXPECT_TRUE(posted.empty()) << "a click on the line chooses nothing";
    press(VK_ESCAPE);
}

} // namespace
