// Where menu items and popups go, for cases the viewer's own window rarely meets.
#include "platform/base/metrics.h"
#include "platform/nonclient/menu_layout.h"

#include <gtest/gtest.h>

namespace {

using platform::LayOutBar;
using platform::Menu;
using platform::MenuItem;

// Checks the menu geometry and label parsing as plain functions, without a window or a backend.
// Each menu is built in memory from its texts alone: the items are all enabled, share the id 1 and
// have no popup, so only the text can change a result. The bar and popup layouts measure with the
// real font from the resources, which is why those tests compare edges and widths with each other
// and not with fixed pixel counts. Popup placement takes no font and is checked against exact
// rectangles.
Menu MenuOfTexts(std::initializer_list<const char*> texts) {
    Menu menu;
    for (const char* text : texts)
        menu.items.push_back(MenuItem{MF_ENABLED, 1, text, HMENU{}});
    return menu;
}

const platform::UiFont& Font() {
    return platform::UiFont::fromResources();
}

TEST(MenuLayout, ItemsFromTheFirstMarkedOneGatherAtTheRightEnd) {
    // The marker on Help also carries About to the right, though About has none of its own.
    const Menu menu = MenuOfTexts({"File", "Edit", "\x08Help", "About"});
    const auto bar = LayOutBar(menu, 400, Font());
    ASSERT_EQ(bar.items.size(), 4u);
    EXPECT_EQ(bar.items[0].left, 0);
    EXPECT_EQ(bar.items[1].left, bar.items[0].right);
    EXPECT_EQ(bar.items[3].right, 400);
    EXPECT_EQ(bar.items[2].right, bar.items[3].left) << "in their own order";
    // Edit and Help have four letters each, and the check relies on the font giving both words the
    // same width. A marker measured as a character would make Help wider.
    EXPECT_EQ(bar.items[2].right - bar.items[2].left, bar.items[1].right - bar.items[1].left)
        << "the marker takes no room";
    for (const RECT& item : bar.items) {
        EXPECT_EQ(item.top, 0);
        EXPECT_EQ(item.bottom, platform::kMenuBarHeight - 1)
            << "the line under the bar is no item's";
    }
}

TEST(MenuLayout, ANarrowBarKeepsTheRightItemsAfterTheLeftOnes) {
    // The literal is split because a hex escape takes in every hex digit after it: joined,
    // "\x08Ab" would be read as one number.
    const Menu menu = MenuOfTexts({"File", "\x08"
                                           "About"});
    // 50 pixels are too few for both items, so About cannot end at the right edge without covering
    // File. It starts where File ends.
    const auto bar = LayOutBar(menu, 50, Font());
    EXPECT_EQ(bar.items[1].left, bar.items[0].right);
    // Items hold their left edge but not their right one, so neighbours that share an edge never
    // both claim a point.
    EXPECT_EQ(platform::ItemAt(bar, {bar.items[1].left, 5}), 1);
    EXPECT_EQ(platform::ItemAt(bar, {bar.items[1].right, 5}), -1);
    EXPECT_EQ(platform::ItemAt(bar, {5, platform::kMenuBarHeight - 1}), -1);
}

TEST(MenuLayout, LabelsLoseTheirMarkersAndKeepTheirMnemonic) {
    struct Case {
        const char* text;
        const char* shown;
        // An index into `shown`, not into `text`; -1 when nothing is underlined.
        int underline;
        bool atRight;
        // The upper case letter or the digit that picks the item, or 0 for none.
        int key;
        const char* shortcut; // shown at the right of a popup
    };
    // In "Fish && &Chips" the doubled sign becomes one shown "&" and the single one is dropped, so
    // C stands at index 7 of "Fish & Chips". "Odd &-" underlines its dash at index 4 but has no
    // key, as a dash is neither letter nor digit. Whatever follows a tab is kept as written, "&"
    // included.
    const Case cases[] = {
        {"File", "File", -1, false, 0, ""},
        {"\x08"
         "About",
         "About", -1, true, 0, ""},
        {"\x08&Help", "Help", 0, true, 'H', ""},
        {"Save &as", "Save as", 5, false, 'A', ""},
        {"Fish && &Chips", "Fish & Chips", 7, false, 'C', ""},
        {"Page &1", "Page 1", 5, false, '1', ""},
        {"Odd &-", "Odd -", 4, false, 0, ""},
        {"&Copy\tCtrl+C", "Copy", 0, false, 'C', "Ctrl+C"},
        {"Find &Next\tF3", "Find Next", 5, false, 'N', "F3"},
        {"A&&B\tShift+&F3", "A&B", -1, false, 0, "Shift+&F3"},
        {"Tab at end\t", "Tab at end", -1, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MenuItem item{MF_ENABLED, 1, c.text, HMENU{}};
        const auto label = platform::LabelOf(item);
        EXPECT_EQ(label.label.text, c.shown);
        EXPECT_EQ(label.label.underline, c.underline);
        EXPECT_EQ(label.atRight, c.atRight);
        EXPECT_EQ(platform::MnemonicKeyOf(item), c.key);
        EXPECT_EQ(label.key, c.shortcut);
    }
}

TEST(MenuLayout, APopupIsWideEnoughForItsWidestItemWithinItsFrame) {
    const Menu menu = MenuOfTexts({"Open", "Close", "Paste &Special"});
    const auto popup = platform::LayOutPopup(menu, Font());
    ASSERT_EQ(popup.items.size(), 3u);
    // The frame takes one pixel on each side, hence the 2. The text is measured without its "&",
    // as it is drawn.
    EXPECT_GE(popup.width - 2, Font().textWidth("Paste Special") + popup.textInset);
    EXPECT_EQ(popup.items[0].left, 1);
    EXPECT_EQ(popup.items[0].top, 1);
    EXPECT_EQ(popup.items[2].bottom, popup.height - 1);
    EXPECT_EQ(popup.items[1].top, popup.items[0].bottom);
    EXPECT_GE(popup.items[0].bottom - popup.items[0].top, Font().charHeight());
}

TEST(MenuLayout, APopupMakesRoomForItsWidestKeyBesideItsWidestText) {
    const Menu withKeys = MenuOfTexts({"&Copy\tCtrl+C", "Find &Previous\tShift+F3", "Go"});
    const Menu withoutKeys = MenuOfTexts({"&Copy", "Find &Previous", "Go"});
    const auto keyed = platform::LayOutPopup(withKeys, Font());
    const auto plain = platform::LayOutPopup(withoutKeys, Font());
    // Both menus show the same texts, so the difference in width is due to the keys alone. It must
    // exceed the widest key by at least a pixel, which is the gap.
    EXPECT_GT(keyed.width - plain.width, Font().textWidth("Shift+F3"))
        << "the widest key, and a gap before it";
    EXPECT_GE(keyed.keyInset, 1) << "the key ends inside the frame, clear of it";
}

TEST(MenuLayout, APopupOpensBelowItsItemOrAboveItAndAlwaysOnTheScreen) {
    struct Case {
        const char* name;
        // The bar item that the popup belongs to, in screen coordinates.
        RECT anchor;
        int width, height;
        RECT expected;
    };
    // On a 640 x 480 screen, "moved left" would end at 600 + 60 = 660 and so starts at 580.
    // "above" would end at 460 + 40 = 500 and so goes to 440 - 40 = 400. With no room on either
    // side the popup is pushed up to end at 480, over its own item. One larger than the screen
    // starts at 0 and runs off the far edge.
    const Case cases[] = {
        {"below", {100, 50, 140, 70}, 60, 40, {100, 70, 160, 110}},
        {"moved left", {600, 50, 640, 70}, 60, 40, {580, 70, 640, 110}},
        {"left of the screen", {-30, 50, 10, 70}, 60, 40, {0, 70, 60, 110}},
        {"above", {100, 440, 140, 460}, 60, 40, {100, 400, 160, 440}},
        {"no room either way", {100, 20, 140, 450}, 60, 40, {100, 440, 160, 480}},
        {"taller than the screen", {100, 50, 140, 70}, 60, 600, {100, 0, 160, 600}},
        {"wider than the screen", {100, 50, 140, 70}, 700, 40, {0, 70, 700, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::PlacePopup(c.anchor, c.width, c.height, 640, 480), c.expected);
    }
}

} // namespace
