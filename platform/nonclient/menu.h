// The layer's menus: a menu bar or a popup is a list of items, kept in the layer's table of
// menus under its HMENU. A popup item names another menu of the table.
#pragma once

#include "base/wintypes.h"
#include "nonclient/winmenus.h"

#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    UINT state = MF_ENABLED; // MF_GRAYED and MF_DISABLED as they are now
    WORD id = 0;             // commands only
    std::string text;        // as the template has it: a leading 0x08, '&' before a mnemonic
    HMENU popup;             // popups only
    bool separator = false;  // a line between groups of a popup's items

    bool isPopup() const { return static_cast<bool>(popup); }
    bool grayed() const { return (state & MF_GRAYED) != 0; }
    // A grayed or disabled item still shows and can be highlighted, but nothing chooses it; a
    // separator is neither highlighted nor chosen.
    bool choosable() const { return !separator && (state & (MF_GRAYED | MF_DISABLED)) == 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    // The window whose menu bar this menu is, or lies under through popups; none while no
    // window has taken it.
    HWND window;
};

// Nothing for a stale or foreign handle, nor once the menu's window is gone: a window's menu
// goes with it.
Menu* MenuOf(HMENU menu);
// The menu and its popups leave the table; false for a stale handle.
bool DestroyMenuTree(HMENU menu);
// Makes the menu with its popups the window's; false when another living window has it.
bool GiveMenuTo(HMENU menu, HWND window);

// An item found by its id (in the menu or, depth first, its popups) or its position.
struct FoundItem {
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
};
FoundItem FindMenuItem(HMENU menu, UINT idOrPosition, bool byPosition);

} // namespace platform
