// Where a menu's items go, in the menu bar and in a popup, and where a popup opens on the
// screen. All sizes follow from the UI font, as Windows 3.1's follow from the system font.
#pragma once

#include "base/wingeometry.h"
#include "gdi/uifont.h"
#include "nonclient/menu.h"

#include <string>
#include <vector>

namespace platform {

// The text an item shows, its mnemonic, whether it stands at the right end of the bar, and the
// key that chooses it, which a popup shows at the right.
struct ItemLabel {
    MnemonicLabel label;
    bool atRight = false; // the text began with the byte 0x08, which is not shown
    std::string key;      // the text after a TAB, drawn right-aligned; the TAB is not shown
};
ItemLabel LabelOf(const MenuItem& item);
// The key that picks the item (an upper-case letter or a digit, as its virtual-key code), or 0.
int MnemonicKeyOf(const MenuItem& item);

struct MenuGeometry {
    std::vector<RECT> items; // in the bar's or the popup's own coordinates
    int width = 0, height = 0;
    int textInset = 0; // from an item's left edge to its text
    int textTop = 0;   // from an item's top edge to its text
    int keyInset = 0;  // from an item's right edge to the right end of its key's text
};

// A bar `width` pixels wide and kMenuBarHeight high, whose lowest row is the line under it.
// The items run from the left; the first one marked with 0x08 and all after it gather at the
// right end, as far as there is room for them.
MenuGeometry LayOutBar(const Menu& bar, int width, const UiFont& font);
// A popup's size comes from its widest item and its widest key, with a gap between them; it has
// a frame of one pixel.
MenuGeometry LayOutPopup(const Menu& popup, const UiFont& font);

// The item under the point, or -1.
int ItemAt(const MenuGeometry& geometry, POINT point);

// Where a popup of that size opens: just below its bar item `anchor` (on the screen), or just
// above it when there is no room below, and moved in so that all of it is on the screen.
RECT PlacePopup(const RECT& anchor, int width, int height, int screenWidth, int screenHeight);

} // namespace platform
