// Menu handles and the state of their items: EnableMenuItem, GetMenuState, GetSubMenu, and
// what becomes of a menu when its window or the menu itself goes.
#include "tests/platform/nonclient/menu_fixture.h"

namespace {

using menu_testing::kAbout;
using menu_testing::kClose;
using menu_testing::kOpen;
using menu_testing::kWidth;
using menu_testing::MenuTest;

// Drives the menu calls against a bar of File, Edit and About, and checks what they return, what
// is painted and which commands are posted. bar() and file() look the handles up afresh through
// the window, while the tests of destruction keep old handles on purpose to show that they are
// refused. A menu given to a window belongs to it and is destroyed with it. Failure has two forms:
// GetMenuState gives this constant, with all bits set, and EnableMenuItem gives a signed -1.
constexpr UINT kNoItem = static_cast<UINT>(-1);

class MenuItemsTest : public MenuTest {
  protected:
    HMENU bar() { return GetMenu(hwnd); }
    HMENU file() { return GetSubMenu(bar(), 0); }
};

TEST_F(MenuItemsTest, TheClassMenuHasFileWithThreeItemsEditAndAboutOnTheBar) {
    ASSERT_TRUE(bar());
    ASSERT_TRUE(file());
    EXPECT_NE(bar(), file());
    EXPECT_TRUE(GetSubMenu(bar(), 1)) << "Edit";
    // For an item with a popup, the low byte holds the flags and the next byte counts the popup's
    // items, separators included: MF_POPUP with 8 items is 0x0810.
    EXPECT_EQ(GetMenuState(bar(), 1, MF_BYPOSITION), MF_POPUP | (8u << 8))
        << "seven items and a separator";
    EXPECT_EQ(GetSubMenu(bar(), 2), HMENU{}) << "About is a command";
    // Positions on the bar run from 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(GetSubMenu(bar(), 3), HMENU{});
    EXPECT_EQ(GetSubMenu(bar(), -1), HMENU{});
    EXPECT_EQ(GetMenuState(bar(), 0, MF_BYPOSITION), MF_POPUP | (3u << 8))
        << "Open, Close, Read As";
    EXPECT_EQ(GetMenuState(bar(), kAbout, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(file(), kClose, MF_BYCOMMAND), MF_ENABLED) << "as the resource has it";
}

// Each row acts on the state the rows before it left.
struct EnableCase {
    const char* name;
    bool onBar; // else on the File popup
    UINT item;
    UINT flags;
    // The state before the call, or -1 where the item is not found.
    int previous;
    UINT openState, closeState, aboutState; // afterwards
};

// Each row checks all three items again, so a call that changed the wrong one, or a failed call
// that changed anything, is caught. MF_BYCOMMAND is 0, so a row with a bare MF_GRAYED looks its
// item up by id.
TEST_F(MenuItemsTest, EnableMenuItemGivesThePreviousStateOrMinusOne) {
    const EnableCase cases[] = {
        {"gray Open", false, kOpen, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED, 0, 0},
        {"gray it again", false, kOpen, MF_GRAYED, MF_GRAYED, MF_GRAYED, 0, 0},
        {"disable it", false, kOpen, MF_DISABLED, MF_GRAYED, MF_DISABLED, 0, 0},
        {"enable it", false, kOpen, MF_ENABLED, MF_DISABLED, 0, 0, 0},
        {"Close through the bar", true, kClose, MF_GRAYED, MF_ENABLED, 0, MF_GRAYED, 0},
        {"by position", false, 1, MF_BYPOSITION | MF_ENABLED, MF_GRAYED, 0, 0, 0},
        {"About by position", true, 2, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, 0, 0, MF_GRAYED},
        {"About is not in File", false, kAbout, MF_ENABLED, -1, 0, 0, MF_GRAYED},
        {"no such position", false, 3, MF_BYPOSITION | MF_GRAYED, -1, 0, 0, MF_GRAYED},
        {"no such id", true, 99, MF_GRAYED, -1, 0, 0, MF_GRAYED},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // In the row "by position", position 1 of File is Close, still gray from the row before
        // through the bar. The call therefore returns MF_GRAYED, and closeState falls to 0.
        EXPECT_EQ(EnableMenuItem(c.onBar ? bar() : file(), c.item, c.flags), c.previous);
        EXPECT_EQ(GetMenuState(file(), kOpen, MF_BYCOMMAND), c.openState);
        EXPECT_EQ(GetMenuState(file(), 1, MF_BYPOSITION), c.closeState);
        EXPECT_EQ(GetMenuState(bar(), kAbout, MF_BYCOMMAND), c.aboutState);
    }
    // A search by id goes down from the bar into its popups, as the row for Close shows, but not
    // from a popup up to the bar.
    EXPECT_EQ(GetMenuState(file(), kAbout, MF_BYCOMMAND), kNoItem);
}

TEST_F(MenuItemsTest, AGrayedAboutIsDrawnGrayAndCannotBeChosen) {
    EnableMenuItem(bar(), kAbout, MF_GRAYED);
    settle(); // shows what was drawn
    // Stops short of row 19, the black line under the bar, which would add black to the colours
    // found.
    const RECT about{kWidth / 2, 0, kWidth, 19};
    EXPECT_EQ(coloursIn(native(), about),
              (std::set<std::uint32_t>{menu_testing::kWhite, menu_testing::kGray}));
    clickAbout();
    EXPECT_TRUE(posted.empty());
    const auto lit = coloursIn(native(), about);
    EXPECT_TRUE(lit.contains(menu_testing::kNavy)) << "highlighted: the menu stays open";
    EXPECT_TRUE(lit.contains(menu_testing::kGray));
    EXPECT_FALSE(lit.contains(menu_testing::kBlack));
    EnableMenuItem(bar(), kAbout, MF_ENABLED);
    // The refused click left the menu open, so this one also shows that an item enabled meanwhile
    // can be chosen from there.
    clickAbout();
    EXPECT_EQ(posted, (std::vector<int>{kAbout}));
}

TEST_F(MenuItemsTest, AWindowsMenuGoesWithIt) {
    // Both handles have to be taken before the window goes, since GetMenu gives null afterwards.
    const HMENU oldBar = bar();
    const HMENU oldFile = file();
    DestroyWindow(hwnd);
    // The first turn runs before any message is pumped, the second after pump(): the menu must be
    // gone as soon as DestroyWindow returns, and stay gone.
    for (const bool afterTheLoop : {false, true}) {
        SCOPED_TRACE(afterTheLoop ? "once the loop ran" : "at once");
        EXPECT_EQ(GetMenu(hwnd), HMENU{});
        EXPECT_EQ(GetSubMenu(oldBar, 0), HMENU{});
        EXPECT_EQ(EnableMenuItem(oldFile, kOpen, MF_GRAYED), -1);
        EXPECT_EQ(GetMenuState(oldBar, 0, MF_BYPOSITION), kNoItem);
        EXPECT_FALSE(DestroyMenu(oldBar));
        pump();
    }
}

TEST_F(MenuItemsTest, ALoadedMenuIsRefusedOnceDestroyedAndForeignHandlesAlways) {
    const HMENU loaded = LoadMenu(kProgramInstance, "MENUDEF");
    ASSERT_TRUE(loaded);
    // Taken while the menu still exists, to try later whether destroying the bar also ends its
    // popups.
    const HMENU popup = GetSubMenu(loaded, 0);
    EXPECT_EQ(EnableMenuItem(loaded, kClose, MF_GRAYED), MF_ENABLED);
    EXPECT_TRUE(DestroyMenu(loaded));
    EXPECT_FALSE(DestroyMenu(loaded));
    EXPECT_EQ(EnableMenuItem(loaded, kClose, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(popup, kClose, MF_GRAYED), -1) << "its popups went with it";
    EXPECT_EQ(EnableMenuItem(HMENU(0x7777), kOpen, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(HMENU{}, kOpen, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(HMENU{}, kOpen, MF_BYCOMMAND), kNoItem);
    EXPECT_EQ(LoadMenu(kProgramInstance, "nomenu"), HMENU{});
    EXPECT_EQ(LoadMenu(kProgramInstance, MAKEINTRESOURCE(1)), HMENU{});
    EXPECT_EQ(LoadMenu(kProgramInstance, nullptr), HMENU{});
    EXPECT_EQ(GetMenu(HWND(0x7777)), HMENU{});
}

// Ownership begins when the window is created with the handle: a second window cannot share the
// menu, and destroying the first destroys it.
TEST_F(MenuItemsTest, AWindowMadeWithAMenuHandleShowsThatMenu) {
    registerClass("Plain");
    const HMENU loaded = LoadMenu(kProgramInstance, "menudef");
    EnableMenuItem(loaded, kAbout, MF_GRAYED);
    const HWND other = showWindow(20, 30, loaded, "Plain");
    EXPECT_EQ(GetMenu(other), loaded);
    RECT client;
    GetClientRect(other, &client);
    // The bar takes 20 pixels from the client's height.
    EXPECT_EQ(client.bottom, menu_testing::kHeight - 20);
    EXPECT_EQ(GetMenu(makeWindow()), HMENU{}) << "a class without a menu makes no bar";

    const HWND second = showWindow(40, 30, loaded, "Plain");
    EXPECT_EQ(GetMenu(second), HMENU{}) << "one menu, one window";
    DestroyWindow(other);
    // About was grayed above, so a menu that had outlived its window would answer MF_GRAYED here.
    EXPECT_EQ(GetMenuState(loaded, kAbout, MF_BYCOMMAND), kNoItem);
}

TEST_F(MenuItemsTest, DestroyingTheMenuOfAWindowLeavesAnEmptyBar) {
    ASSERT_TRUE(DestroyMenu(bar()));
    settle();
    EXPECT_EQ(GetMenu(hwnd), HMENU{});
    EXPECT_EQ(coloursIn(native(), {0, 0, kWidth, 19}), (std::set<std::uint32_t>{0xFFFFFF}));
    // Neither the mouse nor F10 may start the menu once its handle is dead: no popup opens, and
    // the program gets no WM_INITMENU.
    clickFile();
    press(VK_F10);
    EXPECT_TRUE(popupWindows().empty());
    EXPECT_EQ(countOf(hwnd, WM_INITMENU), 0u);
}

} // namespace
