/*
 * Looks up, searches, hands over and destroys menus in the running layer's table. Popups are
 * separate entries named by handle, so each tree operation recurses through further lookups.
 * Public lookups also reject a menu whose window is gone, whereas the raw lookup beneath them does
 * not.
 */
#include "nonclient/menu.h"

#include "nonclient/own/nonclient_state.h"

namespace platform {

namespace {

// Templates nest no deeper than their reader allows; this only keeps a search finite.
constexpr int kDeepestMenu = 16;

// Finds the entry even if its window is gone; callers that need a living menu go through MenuOf.
Menu* entryOf(HMENU menu) {
    Layer* layer = CurrentLayer();
    return layer ? NonClientOf(*layer).menus.find(menu.value) : nullptr;
}

template <class Visit> void forEachInTree(HMENU menu, Visit visit, int depth = 0) {
    Menu* entry = entryOf(menu);
    if (entry == nullptr || depth > kDeepestMenu)
        return;
    visit(*entry);
    for (const MenuItem& item : entry->items)
        if (item.isPopup())
            forEachInTree(item.popup, visit, depth + 1);
}

// Depth first: a match inside a popup wins over a later item of the parent. A popup item is not
// matched by its own id, since ids belong to commands.
FoundItem findById(HMENU menu, UINT id, int depth) {
    Menu* entry = MenuOf(menu);
    if (entry == nullptr || depth > kDeepestMenu)
        return {};
    for (MenuItem& item : entry->items) {
        if (!item.isPopup() && item.id == id)
            return {entry, &item};
        if (item.isPopup())
            if (const FoundItem inner = findById(item.popup, id, depth + 1); inner.item)
                return inner;
    }
    return {};
}

} // namespace

Menu* MenuOf(HMENU menu) {
    Menu* entry = entryOf(menu);
    // A menu that no window has taken yet passes; one that was taken is valid just as long as its
    // window.
    if (entry == nullptr || (entry->window && WindowOf(entry->window) == nullptr))
        return nullptr;
    return entry;
}

bool DestroyMenuTree(HMENU menu) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return false;
    // The popups are taken out with their parent, so a damaged tree cannot be walked twice.
    auto entry = NonClientOf(*layer).menus.remove(menu.value);
    if (entry == nullptr)
        return false;
    for (const MenuItem& item : entry->items)
        if (item.isPopup())
            DestroyMenuTree(item.popup);
    return true;
}

bool GiveMenuTo(HMENU menu, HWND window) {
    const Menu* entry = MenuOf(menu);
    // Giving a menu to the window that already has it succeeds, so the call can be repeated.
    if (entry == nullptr || (entry->window && entry->window != window))
        return false;
    forEachInTree(menu, [window](Menu& each) { each.window = window; });
    return true;
}

FoundItem FindMenuItem(HMENU menu, UINT idOrPosition, bool byPosition) {
    if (!byPosition)
        return findById(menu, idOrPosition, 0);
    Menu* entry = MenuOf(menu);
    // The position is unsigned, so -1 passed as a position becomes a huge number and is refused
    // here.
    if (entry == nullptr || idOrPosition >= entry->items.size())
        return {};
    // Points into the items vector, so adding or removing items can leave the result dangling.
    return {entry, &entry->items[idOrPosition]};
}

} // namespace platform
