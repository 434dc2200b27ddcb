// The menu beside a pointer that rests: a popup opened from the keyboard under it keeps its first
// item lit, and only a real move of the pointer lights another. A display tells of a window that
// comes up under a resting pointer with a motion at the same place; the tests send that motion
// as the display would.
#include "tests/platform/nonclient/menu_fixture.h"

#include "platform/nonclient/menu_bar.h"
#include "platform/nonclient/nonclient.h"

#include <string>

namespace {

using menu_testing::kClose;
using menu_testing::kFileItems;
using menu_testing::kLeft;
using menu_testing::kNavy;
using menu_testing::kOpen;
using menu_testing::kTop;
using menu_testing::kWidth;
using menu_testing::Log;
using menu_testing::MenuTest;

class MenuPointerTest : public MenuTest {
  protected:
    bool lit(int item) {
        return coloursIn(popupWindow(), popupItem(item, kFileItems)).contains(kNavy);
    }
    bool barLit() { return coloursIn(native(), {0, 0, kWidth, 19}).contains(kNavy); }

    // The screen points of the centres of Open and Close, learnt from a popup opened once.
    std::vector<POINT> itemsOnScreen() {
        press(VK_F10);
        press(VK_DOWN);
        std::vector<POINT> points;
        for (int item = 0; item < 2; ++item) {
            const POINT centre = popupItemCentre(item, kFileItems);
            points.push_back({popup().x + centre.x, popup().y + centre.y});
        }
        press(VK_ESCAPE);
        press(VK_ESCAPE);
        EXPECT_EQ(popupWindow(), 0u);
        return points;
    }

    // The pointer over the main window at a point of the screen.
    void pointerOverMain(POINT screen) {
        backend().mouseMove(native(), screen.x - kLeft, screen.y - kTop);
        settle();
    }

    // What the display sends when the popup comes up under the pointer at `screen`, or when the
    // pointer moves over it.
    void pointerOverPopup(POINT screen) {
        backend().mouseMove(popupWindow(), screen.x - popup().x, screen.y - popup().y);
        settle();
    }

    // F10 and Down with the pointer resting at `screen`, which the popup then covers.
    void openByKeysUnder(POINT screen) {
        press(VK_F10);
        press(VK_DOWN);
        ASSERT_NE(popupWindow(), 0u);
        pointerOverPopup(screen);
    }
};

TEST_F(MenuPointerTest, APopupOpenedByKeysUnderARestingPointerLightsItsFirstItem) {
    const std::vector<POINT> items = itemsOnScreen();
    for (std::size_t under = 0; under < items.size(); ++under) {
        SCOPED_TRACE("the pointer rests over item " + std::to_string(under));
        posted.clear();
        pointerOverMain(items[under]);
        openByKeysUnder(items[under]);
        EXPECT_TRUE(lit(0));
        EXPECT_FALSE(lit(1));
        pointerOverPopup(items[under]); // the same place told again
        EXPECT_TRUE(lit(0));
        press(VK_RETURN);
        EXPECT_EQ(posted, (std::vector<int>{kOpen}));
        EXPECT_TRUE(popupWindows().empty());
        // The pointer is over the main window again, where it was.
        pointerOverMain(items[under]);
    }
}

// Close chosen by the mouse leaves the pointer where Close was; the popup opened next by the
// keys comes up under it.
TEST_F(MenuPointerTest, AfterACloseByTheMouseTheKeysStillChooseOpen) {
    fileOpen = true;
    clickFile();
    const POINT close = popupItemCentre(1, kFileItems);
    const POINT onScreen{popup().x + close.x, popup().y + close.y};
    pointerOverPopup(onScreen);
    backend().click(popupWindow(), close.x, close.y);
    settle();
    ASSERT_EQ(posted, (std::vector<int>{kClose}));
    fileOpen = false;
    posted.clear();
    pointerOverMain(onScreen); // the popup went from under the pointer
    openByKeysUnder(onScreen);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1)) << "Close, grayed now, under the pointer";
    press(VK_RETURN);
    EXPECT_EQ(posted, (std::vector<int>{kOpen}));
}

// The pointer still lights what it really moves onto, and what it lit is what Enter chooses.
TEST_F(MenuPointerTest, APointerThatMovesLightsTheItemItReaches) {
    fileOpen = true; // Close can be chosen
    const std::vector<POINT> items = itemsOnScreen();
    pointerOverMain(items[0]);
    openByKeysUnder(items[0]);
    EXPECT_TRUE(lit(0));
    pointerOverPopup(items[1]);
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
    pointerOverPopup({items[1].x + 1, items[1].y});
    EXPECT_TRUE(lit(1));
    press(VK_UP);
    EXPECT_TRUE(lit(0)) << "the keys go on from the item the pointer lit";
    pointerOverPopup({items[1].x + 1, items[1].y});
    EXPECT_TRUE(lit(0)) << "a pointer that has not moved takes nothing back";
    pointerOverPopup(items[1]);
    EXPECT_TRUE(lit(1));
    press(VK_RETURN);
    EXPECT_EQ(posted, (std::vector<int>{kClose}));
}

// Escape at every depth of the menu, reached by the keys or by the mouse: what is left lit, who
// holds the mouse and the keyboard, where the next key goes, and that the menu still works.
struct EscapeCase {
    const char* name;
    bool byMouse; // a click on File first
    std::vector<int> keys;
    bool barLit, popupOpen; // after the keys
};

TEST_F(MenuPointerTest, EscapeLeavesTheMenuInAStateThatWorks) {
    constexpr int alt = MenuTest::kAltAlone;
    const EscapeCase cases[] = {
        {"Alt, Esc", false, {alt, VK_ESCAPE}, false, false},
        {"F10, Esc", false, {VK_F10, VK_ESCAPE}, false, false},
        {"F10, Down, Esc: back to the bar", false, {VK_F10, VK_DOWN, VK_ESCAPE}, true, false},
        {"F10, Down, Esc, Esc", false, {VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE}, false, false},
        {"F10, Down, Down, Esc, Esc",
         false,
         {VK_F10, VK_DOWN, VK_DOWN, VK_ESCAPE, VK_ESCAPE},
         false,
         false},
        {"a click on File, Esc: back to the bar", true, {VK_ESCAPE}, true, false},
        {"a click on File, Esc, Esc", true, {VK_ESCAPE, VK_ESCAPE}, false, false},
        {"a click on File, Esc, Down: opened again", true, {VK_ESCAPE, VK_DOWN}, true, true},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        if (c.byMouse)
            clickFile();
        for (const int key : c.keys)
            press(key);
        EXPECT_EQ(barLit(), c.barLit);
        EXPECT_EQ(popupWindow() != 0, c.popupOpen);
        EXPECT_EQ(GetFocus(), hwnd);
        const bool inMenu = c.barLit || c.popupOpen;
        if (inMenu) {
            EXPECT_EQ(GetCapture(),
                      platform::FindPart<platform::MenuBar>(hwnd)->tracker().popupWindow())
                << "the menu holds the mouse while it lasts";
            EXPECT_EQ(popupWindows().size(), 1u);
        } else {
            EXPECT_EQ(GetCapture(), HWND{});
            EXPECT_TRUE(popupWindows().empty());
        }
        if (c.popupOpen) {
            EXPECT_TRUE(lit(0)) << "opened from the keyboard";
        }

        Log().clear();
        press('X');
        EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), inMenu ? 0u : 1u)
            << "a key is the menu's while it lasts, the program's after";
        EXPECT_TRUE(posted.empty());

        // From there to Open: the menu as it stands, or a new one.
        const std::vector<int> toOpen = c.popupOpen ? std::vector<int>{VK_RETURN}
                                        : c.barLit  ? std::vector<int>{VK_DOWN, VK_RETURN}
                                                    : std::vector<int>{VK_F10, VK_DOWN, VK_RETURN};
        for (const int key : toOpen)
            press(key);
        EXPECT_EQ(posted, (std::vector<int>{kOpen}));
        EXPECT_TRUE(popupWindows().empty());
        EXPECT_FALSE(barLit());
        EXPECT_EQ(GetCapture(), HWND{});
        Log().clear();
        press(VK_DOWN);
        EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 1u) << "the keys are the program's again";
    }
}

} // namespace
