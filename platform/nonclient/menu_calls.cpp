// The menu calls of the program.
#include "base/resource_ids.h"
#include "core/window.h"
#include "nonclient/menu.h"
#include "nonclient/menu_bar.h"
#include "nonclient/menu_from_template.h"
#include "nonclient/nonclient.h"
#include "nonclient/winmenus.h"

#include <algorithm>

using platform::FindMenuItem;
using platform::Menu;
using platform::MenuOf;

namespace {

// The bits an item's state keeps; MF_BYPOSITION and the like, passed in the same argument, are
// masked off.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;
constexpr UINT kNoItem = static_cast<UINT>(-1);

// What shows the menu has to show the change.
void showChange(const Menu& menu) {
    // A popup carries the window of the bar it lies under, so a change deep in the tree reaches
    // the same bar.
    if (auto* bar = platform::FindPart<platform::MenuBar>(menu.window))
        bar->menuChanged();
}

} // namespace

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
    // Our resources are all named; a number names none of them.
    if (lpMenuName == nullptr || IS_INTRESOURCE(lpMenuName))
        return nullptr;
    const auto items = platform::LoadMenuTemplate(hInstance, lpMenuName);
    return items ? platform::MakeMenu(*items) : HMENU{};
}

BOOL DestroyMenu(HMENU hMenu) {
    const Menu* menu = MenuOf(hMenu);
    // Copied out now, as the Menu is gone once its tree is destroyed, and the bar is told only
    // after that.
    const HWND window = menu ? menu->window : HWND{};
    if (menu == nullptr || !platform::DestroyMenuTree(hMenu))
        return FALSE;
    if (auto* bar = platform::FindPart<platform::MenuBar>(window))
        bar->menuChanged();
    return TRUE;
}

HMENU GetMenu(HWND hWnd) {
    const platform::Window* window = platform::WindowOf(hWnd);
    // The window keeps its handle after DestroyMenu, so the handle is looked up in the table and a
    // destroyed menu reads as none.
    if (window == nullptr || window->isChild() || MenuOf(window->menu) == nullptr)
        return nullptr;
    return window->menu;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    if (nPos < 0)
        return nullptr;
    const auto found = FindMenuItem(hMenu, static_cast<UINT>(nPos), true);
    return found.item && found.item->isPopup() ? found.item->popup : HMENU{};
}

// 0xFFFFFFFF stands for a popup as well as for no item, so a caller walking a menu has to ask
// GetSubMenu too before it takes this for the end.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
    if (nPos < 0)
        return 0xFFFFFFFF;
    const auto found = FindMenuItem(hMenu, static_cast<UINT>(nPos), true);
    return found.item && !found.item->isPopup() ? found.item->id : 0xFFFFFFFF;
}

int EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    const auto found = FindMenuItem(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
    if (found.item == nullptr)
        return -1;
    const UINT previous = found.item->state & kStateBits;
    // Both bits are replaced, so MF_ENABLED, which is 0, clears them. Enabling a grayed item
    // returns MF_GRAYED and tells the bar; enabling it again returns 0 and tells nobody.
    found.item->state = uEnable & kStateBits;
    if (found.item->state != previous)
        showChange(*found.menu);
    return static_cast<int>(previous);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const auto found = FindMenuItem(hMenu, uId, (uFlags & MF_BYPOSITION) != 0);
    if (found.item == nullptr)
        return kNoItem;
    const UINT state = found.item->state & kStateBits;
    if (!found.item->isPopup())
        return state;
    const Menu* popup = MenuOf(found.item->popup);
    const UINT count = popup ? static_cast<UINT>(popup->items.size()) : 0;
    // The item count goes in the second byte, held to 255 so that it cannot spill out of it: a
    // grayed popup of three items gives 0x0300 | MF_POPUP | MF_GRAYED.
    return state | MF_POPUP | (std::min(count, 0xFFu) << 8);
}

int GetMenuItemCount(HMENU hMenu) {
    const Menu* menu = MenuOf(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT uIDNewItem, LPCSTR lpNewItem) {
    Menu* menu = MenuOf(hMenu);
    const bool separator = (uFlags & MF_SEPARATOR) != 0;
    if (menu == nullptr || (!separator && lpNewItem == nullptr))
        return FALSE;
    platform::MenuItem item;
    item.separator = separator;
    if (!separator) {
        item.state = uFlags & kStateBits;
        item.id = static_cast<WORD>(uIDNewItem);
        item.text = lpNewItem;
    }
    // Adding may move the items in memory, so a MenuItem pointer from an earlier FindMenuItem must
    // not be used after this.
    menu->items.push_back(std::move(item));
    showChange(*menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    const auto found = FindMenuItem(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (found.item == nullptr)
        return FALSE;
    // Copied before the erase, after which found.item points at the next item or past the end. The
    // popup's tree is destroyed as well, since its item no longer names it.
    const HMENU popup = found.item->popup;
    auto& items = found.menu->items;
    items.erase(items.begin() + (found.item - items.data()));
    if (popup)
        platform::DestroyMenuTree(popup);
    showChange(*found.menu);
    return TRUE;
}
