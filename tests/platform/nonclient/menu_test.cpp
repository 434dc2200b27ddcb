// The main window's menu bar and its File popup, driven with the mouse and the keys as a user
// would, seen in the pixels and in the messages the program gets.
#include "tests/platform/nonclient/menu_fixture.h"

#include <string>

namespace {

using menu_testing::kAbout;
using menu_testing::kBlack;
using menu_testing::kClose;
using menu_testing::kFileItems;
using menu_testing::kGray;
using menu_testing::kHeight;
using menu_testing::kLeft;
using menu_testing::kNavy;
using menu_testing::kOpen;
using menu_testing::kReadAs;
using menu_testing::kTop;
using menu_testing::kWhite;
using menu_testing::kWidth;
using menu_testing::Log;
using menu_testing::MenuTest;
using menu_testing::OnMessage;

// The columns in [from, to) of the bar's item rows that hold a pixel of `colour`.
struct Ink {
    // Both ends stay at -1 until a pixel matches. width() has to test first, because -1 and -1
    // would otherwise give 1, the same as a single matching column.
    int first = -1, last = -1;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

// The titles of the bar, File at its left end, Edit after it and About at its right end.
enum class Title { None, File, Edit, About };
// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison prints the
// title's name instead of raw bytes. The enum value is the index into the array, so the names must
// stay in the order of the enumerators.
void PrintTo(Title title, std::ostream* out) {
    const char* names[] = {"none", "File", "Edit", "About"};
    *out << names[static_cast<int>(title)];
}

class MenuBarTest : public MenuTest {
  protected:
    // Scans rows 0 to 18 and leaves out row 19, the black line under the bar, which would
    // otherwise count as black ink in all columns. The result is a span from the first matching
    // column to the last, with the gaps between letters included.
    Ink inkIn(int from, int to, std::uint32_t colour = kBlack) {
        Ink ink;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 19; ++y)
                if (backend().windowPixel(native(), x, y) == colour) {
                    // The columns are visited from left to right, so the first match is kept once
                    // set while last is simply overwritten.
                    ink.first = ink.first < 0 ? x : ink.first;
                    ink.last = x;
                }
        return ink;
    }
    // The title lit on the bar, told by where its highlight begins.
    Title litTitle() {
        // File's highlight starts at column 0, and of the other two Edit's starts in the left half
        // and About's in the right. The empty case has to be tested first: its first is -1, which
        // is less than kWidth / 2 and would be taken for Edit.
        const Ink lit = inkIn(0, kWidth, kNavy);
        if (lit.width() == 0)
            return Title::None;
        if (lit.first == 0)
            return Title::File;
        return lit.first < kWidth / 2 ? Title::Edit : Title::About;
    }
};

constexpr int kChar = 7; // the UI font's width

TEST_F(MenuBarTest, FileStandsAtTheLeftAndAboutAtTheRightEndWithoutItsMarker) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The bar takes 20 rows off the client area, 19 for the titles and one for the line below
    // them, so client (0, 0) lies 20 rows below the window's top on the screen.
    EXPECT_EQ(client, (RECT{0, 0, kWidth, kHeight - 20}));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin, (POINT{kLeft, kTop + 20}));

    // White and black alone also means that no title is lit before any input.
    EXPECT_EQ(coloursIn(native(), {0, 0, kWidth, 19}), (std::set<std::uint32_t>{kWhite, kBlack}));
    EXPECT_EQ(coloursIn(native(), {0, 19, kWidth, 20}), (std::set<std::uint32_t>{kBlack}))
        << "a line under the bar";
    // Six cells of 7 columns end at column 42. File's ink has to start in columns 7 to 13, which
    // leaves one empty cell before it, and span 22 to 28 columns: three letters reach 21 at most.
    const Ink file = inkIn(0, 6 * kChar); // Edit follows it
    EXPECT_GE(file.first, kChar);
    EXPECT_LT(file.first, 2 * kChar);
    EXPECT_GT(file.width(), 3 * kChar) << "four letters";
    EXPECT_LE(file.width(), 4 * kChar);
    // The same layout mirrored at the right end: the ink stops inside the last cell but one and
    // spans 29 to 35 columns. A marker drawn as a glyph of its own would need a sixth cell and
    // break the upper limit.
    const Ink about = inkIn(kWidth / 2, kWidth);
    EXPECT_LT(about.last, kWidth - kChar);
    EXPECT_GE(about.last, kWidth - 2 * kChar);
    EXPECT_GT(about.width(), 4 * kChar) << "five letters";
    EXPECT_LE(about.width(), 5 * kChar) << "and no sixth for the 0x08 before them";
}

TEST_F(MenuBarTest, ClickingFileSendsInitMenuPopupBeforeThePopupAppearsBelowIt) {
    // Starts out true, so the false expected below has to be written while the click is handled
    // and can't be a leftover initial value.
    popupShownAtInit = true;
    clickFile();
    const HMENU bar = GetMenu(hwnd);
    const auto inits = recordsOf(hwnd, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].wParam, GetSubMenu(bar, 0).value);
    EXPECT_EQ(inits[0].lParam, MAKELONG(0, 0)) << "position 0 on the bar, not the system menu";
    EXPECT_FALSE(popupShownAtInit);
    // The first message in the log has to be WM_INITMENU, so the press on the bar does not reach
    // the program ahead of it as a mouse message.
    const auto messages = messagesOf(hwnd);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), WM_INITMENU);
    EXPECT_EQ(recordsOf(hwnd, WM_INITMENU)[0].wParam, bar.value);

    ASSERT_NE(popupWindow(), 0u);
    EXPECT_EQ(popup().x, kLeft) << "under File, which begins the bar";
    EXPECT_EQ(popup().y, kTop + 20) << "just below the bar";
    EXPECT_EQ(backend().windowsBottomToTop().back(), popupWindow()) << "above the main window";
    EXPECT_EQ(backend().screenPixel(kLeft, kTop + 20), kBlack) << "its frame, on the screen";
    // Pixel (2, 2) lies left of File's letters, which begin at column 7 or later, so it shows the
    // title's background and not its text.
    EXPECT_EQ(backend().windowPixel(native(), 2, 2), kNavy) << "File is highlighted";
    EXPECT_EQ(GetFocus(), hwnd) << "the popup does not take the focus";
}

// With no file open Open is enabled and Close and Read As grayed, and the other way round.
TEST_F(MenuBarTest, ThePopupShowsOpenAndCloseWithTheGrayedOneInGray) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "a file is open" : "no file is open");
        fileOpen = open;
        clickFile();
        ASSERT_NE(popupWindow(), 0u);
        // With the white background erased, what remains must be exactly one text colour. A lit
        // item would add navy, so the comparisons below also show that a popup opened by the mouse
        // has no item lit yet.
        const auto ink = [this](int item) {
            auto colours = coloursIn(popupWindow(), popupItem(item, kFileItems));
            colours.erase(kWhite);
            return colours;
        };
        EXPECT_EQ(ink(0), (std::set<std::uint32_t>{open ? kGray : kBlack})) << "Open";
        EXPECT_EQ(ink(1), (std::set<std::uint32_t>{open ? kBlack : kGray})) << "Close";
        EXPECT_EQ(ink(2), (std::set<std::uint32_t>{open ? kBlack : kGray})) << "Read As";
        const auto& shown = popup();
        for (const POINT corner : {POINT{0, 0}, POINT{shown.width - 1, shown.height - 1}})
            EXPECT_EQ(backend().windowPixel(popupWindow(), corner.x, corner.y), kBlack);
        // The popup has to be closed before the next pass, since a click on File while it is open
        // would fold it up instead of opening it in the new state.
        click({kWidth / 2, 150}); // away from the menu
        EXPECT_EQ(popupWindow(), 0u);
    }
    EXPECT_TRUE(posted.empty());
}

TEST_F(MenuBarTest, ClickingAnEnabledCommandPostsItAndClosesTheMenu) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "Close" : "Open");
        fileOpen = open;
        // Without this the Open posted in the first pass would still be in the list when the
        // second expects Close alone.
        posted.clear();
        clickFile();
        clickPopupItem(open ? 1 : 0, kFileItems);
        EXPECT_EQ(posted, (std::vector<int>{open ? kClose : kOpen}));
        EXPECT_TRUE(popupWindows().empty()) << "the popup window is gone";
        EXPECT_EQ(inkIn(0, kWidth, kNavy).width(), 0) << "nothing highlighted on the bar";
        EXPECT_EQ(GetCapture(), HWND{});
    }
    Log().clear();
    press(VK_DOWN);
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 1u) << "the keys are the program's again";
}

TEST_F(MenuBarTest, AGrayedItemIsInertAndAClickElsewhereClosesTheMenuWithoutACommand) {
    clickFile();
    clickPopupItem(1, kFileItems); // Close, grayed with no file open
    EXPECT_NE(popupWindow(), 0u) << "the menu stays open";
    click({kWidth / 2, 150});
    EXPECT_TRUE(popupWindows().empty());
    EXPECT_TRUE(posted.empty());
}

TEST_F(MenuBarTest, PressingFileAndReleasingOverOpenChoosesIt) {
    // Press and release are sent apart, with a settle between them, because the popup has to be
    // open before the centre of one of its items can be aimed at.
    backend().mouseDown(native(), 15, 10);
    settle();
    const POINT open = popupItemCentre(0, kFileItems);
    // The pointer is over the popup now, but the bar that was pressed follows it.
    backend().mouseMove(popupWindow(), open.x, open.y);
    backend().mouseUp(popupWindow(), open.x, open.y);
    settle();
    EXPECT_EQ(posted, (std::vector<int>{kOpen}));
    EXPECT_TRUE(popupWindows().empty());
}

TEST_F(MenuBarTest, ASecondClickOnTheOpenTitleFoldsTheMenuUp) {
    clickFile();
    ASSERT_NE(popupWindow(), 0u);
    clickFile();
    EXPECT_TRUE(popupWindows().empty());
    // A count of one shows that the second click closed the popup and did not open it afresh,
    // which would have announced it again.
    EXPECT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 1u);
}

TEST_F(MenuBarTest, AboutOnTheBarIsPostedAtOnceWithoutAPopup) {
    clickAbout();
    EXPECT_EQ(posted, (std::vector<int>{kAbout}));
    EXPECT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 0u);
    EXPECT_TRUE(popupWindows().empty());
}

TEST_F(MenuBarTest, MovingOverTheBarWithThePopupOpenGoesToAboutAndBack) {
    clickFile();
    // No button is held here: once a popup is open, moving along the bar is enough to change the
    // title.
    backend().mouseMove(native(), kWidth - 15, 10);
    settle();
    EXPECT_EQ(popupWindow(), 0u) << "About has no popup";
    EXPECT_GT(inkIn(kWidth / 2, kWidth, kNavy).width(), 0) << "About is highlighted";
    EXPECT_EQ(inkIn(0, kWidth / 2, kNavy).width(), 0);
    backend().mouseMove(native(), 15, 10);
    settle();
    EXPECT_NE(popupWindow(), 0u);
    EXPECT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 2u) << "sent again each time it opens";
    EXPECT_TRUE(posted.empty());
}

TEST_F(MenuBarTest, TheItemUnderThePointerIsHighlighted) {
    clickFile();
    const POINT close = popupItemCentre(1, kFileItems);
    backend().mouseMove(popupWindow(), close.x, close.y);
    settle();
    // Navy and gray with no white left means that the highlight fills the whole item.
    EXPECT_EQ(coloursIn(popupWindow(), popupItem(1, kFileItems)),
              (std::set<std::uint32_t>{kNavy, kGray}))
        << "a grayed item highlighted keeps its gray text";
    EXPECT_EQ(coloursIn(popupWindow(), popupItem(0, kFileItems)),
              (std::set<std::uint32_t>{kWhite, kBlack}));
    backend().mouseMove(native(), kWidth / 2, 150);
    settle();
    EXPECT_EQ(coloursIn(popupWindow(), popupItem(1, kFileItems)),
              (std::set<std::uint32_t>{kWhite, kGray}))
        << "leaving the popup takes the highlight away";
}

TEST_F(MenuBarTest, AChangeOfStateShowsAtOnceInTheOpenPopup) {
    clickFile();
    // EnableMenuItem returns the item's previous state, and 0 is MF_ENABLED. The popup is not
    // reopened after this, so the gray found below must come from redrawing the one already on the
    // screen.
    EXPECT_EQ(EnableMenuItem(GetSubMenu(GetMenu(hwnd), 0), kOpen, MF_GRAYED), 0);
    settle(); // shows what was drawn
    auto colours = coloursIn(popupWindow(), popupItem(0, kFileItems));
    EXPECT_TRUE(colours.contains(kGray));
    EXPECT_FALSE(colours.contains(kBlack));
}

// Opened from the keyboard, a popup lights its first item whether it can be chosen or not, and
// Down steps onto the next one, grayed or not.
TEST_F(MenuBarTest, APopupOpenedByKeyLightsItsFirstItemEvenWhenGrayed) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "a file is open: Open is grayed" : "no file is open: Close is grayed");
        fileOpen = open;
        const auto lit = [this](int item) {
            return coloursIn(popupWindow(), popupItem(item, kFileItems)).contains(kNavy);
        };
        // F10 selects the bar with File lit, and the first Down opens its popup on item 0. The
        // second Down moves the light to item 1.
        press(VK_F10);
        press(VK_DOWN);
        ASSERT_NE(popupWindow(), 0u);
        EXPECT_TRUE(lit(0));
        EXPECT_FALSE(lit(1));
        press(VK_DOWN);
        EXPECT_FALSE(lit(0));
        EXPECT_TRUE(lit(1));
        // The first Esc closes the popup and the second leaves the bar. Both are needed, because
        // F10 at the start of the next pass would leave a bar that was still selected.
        press(VK_ESCAPE);
        press(VK_ESCAPE);
    }
    EXPECT_TRUE(posted.empty());
}

// A keyboard session: the keys in order, then what the user sees and what was chosen.
struct KeyCase {
    // popupOpen and lit are separate because a title can stay lit with no popup below it, as after
    // F10, Down, Esc.
    const char* name;
    bool fileOpen;
    std::vector<int> keys;
    std::vector<int> posted;
    bool popupOpen; // at the end
    Title lit;
};

TEST_F(MenuBarTest, TheKeyboardDrivesTheMenu) {
    constexpr int alt = MenuTest::kAltAlone;
    // File's popup has three items: Open, Close and Read As. In "Down wraps" the first Down opens
    // it on Open and the next three go to Close, Read As and back to Open, which Enter chooses. In
    // "Up wraps" Up goes from Open to Read As, grayed with no file open, so Enter posts nothing
    // and the popup stays. Along the bar Right goes from File to Edit, About and File again. A
    // case that ends on a grayed item or on an open Edit therefore expects an empty list and
    // popupOpen true.
    const KeyCase cases[] = {
        {"Alt, Down, Enter", false, {alt, VK_DOWN, VK_RETURN}, {kOpen}, false, Title::None},
        {"Alt, Down, Enter: the grayed Open is lit and does nothing",
         true,
         {alt, VK_DOWN, VK_RETURN},
         {},
         true,
         Title::File},
        {"F10, Down, Down, Enter: Close with a file open",
         true,
         {VK_F10, VK_DOWN, VK_DOWN, VK_RETURN},
         {kClose},
         false,
         Title::None},
        {"F10, Enter, Up, Enter: Read As from the other end",
         true,
         {VK_F10, VK_RETURN, VK_UP, VK_RETURN},
         {kReadAs},
         false,
         Title::None},
        {"F10, Enter, Up, Up, Enter: Close from the other end",
         true,
         {VK_F10, VK_RETURN, VK_UP, VK_UP, VK_RETURN},
         {kClose},
         false,
         Title::None},
        {"F10, Right, Enter opens Edit",
         false,
         {VK_F10, VK_RIGHT, VK_RETURN},
         {},
         true,
         Title::Edit},
        {"F10, Right, Right, Enter",
         false,
         {VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN},
         {kAbout},
         false,
         Title::None},
        {"F10, Left wraps", false, {VK_F10, VK_LEFT, VK_RETURN}, {kAbout}, false, Title::None},
        {"F10, Enter opens", false, {VK_F10, VK_RETURN, VK_RETURN}, {kOpen}, false, Title::None},
        {"Right three times wraps",
         false,
         {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN},
         {kOpen},
         false,
         Title::None},
        {"grayed stepped on", false, {VK_F10, VK_DOWN, VK_DOWN, VK_RETURN}, {}, true, Title::File},
        {"Up wraps", false, {VK_F10, VK_DOWN, VK_UP, VK_RETURN}, {}, true, Title::File},
        {"Down wraps",
         false,
         {VK_F10, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
         {kOpen},
         false,
         Title::None},
        {"Right from the popup, twice",
         false,
         {VK_F10, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RETURN},
         {kAbout},
         false,
         Title::None},
        {"Esc closes the popup", false, {VK_F10, VK_DOWN, VK_ESCAPE}, {}, false, Title::File},
        {"Esc twice leaves",
         false,
         {VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE},
         {},
         false,
         Title::None},
        // Once Esc has closed a popup, the arrows along the bar only move the lit title, as
        // before any popup was opened, until Down or Enter opens one again.
        {"Esc, then Right only lights Edit",
         false,
         {VK_F10, VK_DOWN, VK_ESCAPE, VK_RIGHT},
         {},
         false,
         Title::Edit},
        {"Esc, then Left only lights About",
         false,
         {VK_F10, VK_DOWN, VK_ESCAPE, VK_LEFT},
         {},
         false,
         Title::About},
        {"Esc in a popup opened by Enter, then Right",
         true,
         {VK_F10, VK_RETURN, VK_ESCAPE, VK_RIGHT},
         {},
         false,
         Title::Edit},
        {"Esc in a popup opened after Alt, then Right twice",
         false,
         {alt, VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_RIGHT},
         {},
         false,
         Title::About},
        {"Esc in Edit's popup, then Left only lights File",
         false,
         {VK_F10, VK_RIGHT, VK_RETURN, VK_ESCAPE, VK_LEFT},
         {},
         false,
         Title::File},
        {"Esc, Right, then Down opens Edit",
         false,
         {VK_F10, VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_DOWN},
         {},
         true,
         Title::Edit},
        {"Esc, Right, then Esc leaves",
         false,
         {VK_F10, VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_ESCAPE},
         {},
         false,
         Title::None},
        {"Alt leaves", false, {VK_F10, VK_DOWN, alt}, {}, false, Title::None},
    };
    // The cases share one window, so each has to start with the menu closed and nothing posted.
    // Two Escs are enough from the deepest end state, an open popup: one closes it and one leaves
    // the bar.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        fileOpen = c.fileOpen;
        posted.clear();
        for (const int key : c.keys)
            press(key);
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(popupWindow() != 0, c.popupOpen);
        EXPECT_EQ(litTitle(), c.lit);
        press(VK_ESCAPE);
        press(VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, WhileTheMenuHoldsTheKeyboardNoKeyReachesTheProgram) {
    press(VK_F10);
    EXPECT_GT(inkIn(0, kWidth / 2, kNavy).width(), 0) << "File is selected, with no popup";
    EXPECT_EQ(popupWindow(), 0u);
    // Drops what F10 itself sent on its way to the bar, so that the zero counts below cover just
    // the keys pressed after it.
    Log().clear();
    for (const int key : {VK_DOWN, VK_UP, static_cast<int>('X'), VK_SPACE})
        press(key);
    // Sends a character without a key press, so that WM_CHAR is tried by itself too.
    backend().text("x");
    settle();
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN})
        EXPECT_EQ(countOf(hwnd, message), 0u) << message;
    // Down opened File's popup above, so it takes two Escs to give the keyboard back. The Down
    // after them must then reach the program.
    press(VK_ESCAPE);
    press(VK_ESCAPE);
    Log().clear();
    press(VK_DOWN);
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 1u);
}

TEST_F(MenuBarTest, KeysTypedBeforeTheMenuTookTheKeyboardAreTheMenus) {
    // All five keys are queued before anything is handled, so the last four are already waiting
    // when F10 selects the bar. Right twice reaches About, Enter posts it and ends the menu, and
    // the last Down is left for the program.
    for (const int key : {VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN, VK_DOWN})
        backend().key(key);
    settle();
    EXPECT_EQ(posted, (std::vector<int>{kAbout}));
    // A single WM_KEYDOWN means that neither Right nor Enter leaked through. F10 does not count
    // here, since Windows reports it as WM_SYSKEYDOWN.
    const auto downs = recordsOf(hwnd, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u) << "the key after the command is the program's";
    EXPECT_EQ(downs[0].wParam, VK_DOWN);
}

TEST_F(MenuBarTest, F10HeldDownSelectsTheBarOnceWhenReleased) {
    backend().keyDown(VK_F10);
    settle();
    EXPECT_EQ(inkIn(0, kWidth, kNavy).width(), 0) << "not before the release";
    // Two more presses with no release between them stand for a key held down. The one release
    // after them selects the bar once.
    backend().keyDown(VK_F10, 0, true);
    backend().keyDown(VK_F10, 0, true);
    backend().keyUp(VK_F10);
    settle();
    EXPECT_GT(inkIn(0, kWidth / 2, kNavy).width(), 0);
    press(VK_F10);
    EXPECT_EQ(inkIn(0, kWidth, kNavy).width(), 0) << "F10 again leaves the bar";
}

TEST_F(MenuBarTest, AltWithAnotherKeyBetweenDoesNotSelectTheBar) {
    backend().keyDown(VK_MENU, platform::ModAlt);
    backend().key('Q', platform::ModAlt); // no item has Q for its mnemonic
    // Alt selects the bar on its release, and only if no other key came in between, so this
    // release must do nothing.
    backend().keyUp(VK_MENU);
    settle();
    EXPECT_EQ(inkIn(0, kWidth, kNavy).width(), 0);
    Log().clear();
    press(VK_DOWN);
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 1u);
}

TEST_F(MenuBarTest, ADisabledWindowsMenuTakesNoInput) {
    // The menu is then tried by all its ways in: a click on a title with a popup, the keyboard,
    // and a click on the command on the bar.
    EnableWindow(hwnd, FALSE);
    Log().clear();
    clickFile();
    press(VK_F10);
    press(VK_DOWN);
    clickAbout();
    EXPECT_EQ(countOf(hwnd, WM_INITMENUPOPUP), 0u);
    EXPECT_EQ(countOf(hwnd, WM_INITMENU), 0u);
    EXPECT_TRUE(popupWindows().empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(inkIn(0, kWidth, kNavy).width(), 0);
}

TEST_F(MenuBarTest, TheProgramMayDestroyItsWindowWhileThePopupIsAboutToOpen) {
    // The window is destroyed inside WM_INITMENUPOPUP, after the menu has taken the click but
    // before its popup exists. The menu code then resumes with a dead window and must neither
    // create the popup nor keep the mouse capture. Returning nullopt leaves the message unanswered
    // by this handler.
    OnMessage() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITMENUPOPUP)
            DestroyWindow(h);
        return std::nullopt;
    };
    clickFile();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(popupWindows().empty());
    EXPECT_EQ(GetCapture(), HWND{});
}

// A window whose File item lies where the popup cannot open below it to the right.
struct PlaceCase {
    const char* name;
    int x, y;
    // Whether the popup opens under the bar. If not, its bottom edge meets the window's top.
    bool below;
};

TEST_F(MenuBarTest, APopupIsKeptInsideTheScreen) {
    const PlaceCase cases[] = {
        {"room everywhere", 300, 200, true},
        {"at the right edge", 1024 - 20, 200, true},
        {"at the bottom", 300, 768 - 30, false},
        {"in the bottom right corner", 1024 - 20, 768 - 30, false},
    };
    // Each case shows a window of its own, and hwnd is replaced because clickFile and the checks
    // work on that member.
    DestroyWindow(hwnd);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        hwnd = showWindow(c.x, c.y);
        clickFile();
        ASSERT_NE(popupWindow(), 0u);
        const auto& shown = popup();
        EXPECT_GE(shown.x, 0);
        EXPECT_LE(shown.x + shown.width, 1024);
        // The screen is 1024 by 768. At x 300 the popup starts at 300, while at x 1004 it slides
        // left until its right edge is at 1024.
        EXPECT_EQ(shown.x, std::min(c.x, 1024 - shown.width));
        // At y 200 the popup starts at 220. At y 738 only 10 rows are left below the bar, which
        // ends at 758, so the popup goes above the window, at 738 less its height.
        EXPECT_EQ(shown.y, c.below ? c.y + 20 : c.y - shown.height);
        // Destroyed with the popup still open, so the check after it covers the popup's cleanup
        // and the next pass starts with none on the screen.
        DestroyWindow(hwnd);
        EXPECT_TRUE(popupWindows().empty()) << "the popup goes with its window";
    }
}

} // namespace
