/*
 * Measures menus in the UI font and works out a rectangle for each item, in the bar and in popups,
 * drawing nothing and keeping no state. LabelOf takes an item's text apart for the widths here,
 * and the painting uses it too, so what is measured is what is shown. Rectangles stand in the
 * order of the menu's items, so an index from ItemAt is also the item's position.
 */
#include "nonclient/menu_layout.h"

#include "base/metrics.h"
#include "base/rect_math.h"
#include "gdi/name_text.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

constexpr char kRightJustify = '\x08';

// Space either side of a bar item's text, and a popup's margins, in average character widths:
// the left margin of a popup is where Windows keeps room for a check mark.
constexpr int kBarPadding = 1;
constexpr int kPopupLeftMargin = 2;
constexpr int kPopupRightMargin = 2;
constexpr int kPopupFrame = 1;
constexpr int kPopupLeading = 2; // pixels added to a line of the font for each popup item
constexpr int kPopupKeyGap = 3;  // between the widest text and the widest key
constexpr int kSeparatorHeight = 8;

int itemWidth(const MenuItem& item, const UiFont& font) {
    return nameWidth(LabelOf(item).label.text, font) + 2 * kBarPadding * font.averageCharWidth();
}

} // namespace

// The TAB is split off before parseMnemonic runs, so an '&' in the key part marks nothing. A byte
// 0x08 followed by "&Help", a TAB and "F1" gives atRight, the label Help with its H marked, and
// the key F1.
ItemLabel LabelOf(const MenuItem& item) {
    std::string_view text = item.text;
    ItemLabel result;
    if (!text.empty() && text.front() == kRightJustify) {
        result.atRight = true;
        text.remove_prefix(1);
    }
    if (const auto tab = text.find('\t'); tab != std::string_view::npos) {
        result.key = text.substr(tab + 1);
        text = text.substr(0, tab);
    }
    result.label = parseMnemonic(text);
    return result;
}

int MnemonicKeyOf(const MenuItem& item) {
    const MnemonicLabel label = LabelOf(item).label;
    if (label.underline < 0)
        return 0;
    // Unsigned, because isalnum and toupper are undefined for the negative values a plain char may
    // have from 0x80 up.
    const auto marked = static_cast<unsigned char>(label.text[label.underline]);
    return std::isalnum(marked) ? std::toupper(marked) : 0;
}

MenuGeometry LayOutBar(const Menu& bar, int width, const UiFont& font) {
    MenuGeometry geometry;
    geometry.width = width;
    geometry.height = kMenuBarHeight;
    geometry.textInset = kBarPadding * font.averageCharWidth();
    geometry.textTop = (kMenuBarHeight - font.charHeight()) / 2;
    const int bottom = kMenuBarHeight - 1; // the line under the bar belongs to no item

    const auto firstRight =
        std::find_if(bar.items.begin(), bar.items.end(),
                     [](const MenuItem& item) { return LabelOf(item).atRight; });
    int x = 0;
    for (auto item = bar.items.begin(); item != firstRight; ++item) {
        geometry.items.push_back({x, 0, x + itemWidth(*item, font), bottom});
        x = geometry.items.back().right;
    }
    // With left items ending at 90 and right ones 48 wide in all, a bar of 200 starts the right
    // ones at 152; a bar of 120 starts them at 90, and they run past its edge to 138.
    int rightWidth = 0;
    for (auto item = firstRight; item != bar.items.end(); ++item)
        rightWidth += itemWidth(*item, font);
    // A bar too narrow for both keeps the right items after the left ones.
    x = std::max(x, width - rightWidth);
    for (auto item = firstRight; item != bar.items.end(); ++item) {
        geometry.items.push_back({x, 0, x + itemWidth(*item, font), bottom});
        x = geometry.items.back().right;
    }
    return geometry;
}

MenuGeometry LayOutPopup(const Menu& popup, const UiFont& font) {
    MenuGeometry geometry;
    const int character = font.averageCharWidth();
    const int lineHeight = font.charHeight() + kPopupLeading;
    geometry.textInset = kPopupLeftMargin * character;
    geometry.textTop = kPopupLeading / 2;
    geometry.keyInset = kPopupRightMargin * character;
    int widest = 0, widestKey = 0;
    for (const MenuItem& item : popup.items) {
        const ItemLabel label = LabelOf(item);
        widest = std::max(widest, nameWidth(label.label.text, font));
        widestKey = std::max(widestKey, font.textWidth(label.key));
    }
    // With characters 8 wide, a widest text of 80 and a widest key of 24, this makes 80 + 24 + 24
    // = 128; the inner width is then 160 and the popup's 162.
    if (widestKey > 0)
        widest += kPopupKeyGap * character + widestKey;
    const int inner = (kPopupLeftMargin + kPopupRightMargin) * character + widest;
    geometry.width = inner + 2 * kPopupFrame;
    int y = kPopupFrame;
    for (const MenuItem& item : popup.items) {
        const int height = item.separator ? kSeparatorHeight : lineHeight;
        geometry.items.push_back({kPopupFrame, y, kPopupFrame + inner, y + height});
        y += height;
    }
    geometry.height = y + kPopupFrame;
    return geometry;
}

// A separator has a rectangle too, so its index can come back; the caller must still ask whether
// the item is choosable.
int ItemAt(const MenuGeometry& geometry, POINT point) {
    for (std::size_t i = 0; i < geometry.items.size(); ++i)
        if (Contains(geometry.items[i], point))
            return static_cast<int>(i);
    return -1;
}

RECT PlacePopup(const RECT& anchor, int width, int height, int screenWidth, int screenHeight) {
    int y = anchor.bottom;
    // On a screen 480 high, a popup of 100 under an anchor from 440 to 460 would end at 560, so it
    // opens at 340. With no room on either side it stays below and is moved up.
    if (y + height > screenHeight && anchor.top - height >= 0)
        y = anchor.top - height;
    // The inner max keeps clamp's upper bound from falling below its lower one: a popup wider than
    // the screen opens at 0.
    const int x = std::clamp(anchor.left, 0, std::max(screenWidth - width, 0));
    y = std::clamp(y, 0, std::max(screenHeight - height, 0));
    return SizedRect(x, y, width, height);
}

} // namespace platform
