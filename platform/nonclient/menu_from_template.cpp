/*
 * Builds menus from their templates, depth first: MakeMenu calls itself for each popup, so a popup
 * is in the layer's table before the menu that names it. Either the whole tree is made or the
 * popups already made are destroyed and null comes back.
 */
#include "nonclient/menu_from_template.h"

#include "core/layer_context.h"
#include "nonclient/menu.h"
#include "nonclient/own/nonclient_state.h"

namespace platform {

namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;

} // namespace

HMENU MakeMenu(const std::vector<MenuItemTemplate>& items) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    auto menu = std::make_unique<Menu>();
    for (const MenuItemTemplate& source : items) {
        MenuItem item;
        item.state = source.flags & kStateBits;
        item.text = source.text;
        if (source.flags & MF_POPUP) {
            item.popup = MakeMenu(source.items);
            if (!item.popup) {
                for (const MenuItem& made : menu->items)
                    DestroyMenuTree(made.popup);
                return nullptr;
            }
        } else {
            item.id = source.id;
            // As the resource compiler writes MENUITEM SEPARATOR: no id, no text.
            item.separator = source.id == 0 && source.text.empty();
        }
        menu->items.push_back(std::move(item));
    }
    // The handles are copied out because the menu is moved into the table's add, and they are
    // still needed if that fails.
    std::vector<HMENU> popups;
    for (const MenuItem& item : menu->items)
        popups.push_back(item.popup);
    const HMENU handle(NonClientOf(*layer).menus.add(std::move(menu)));
    if (!handle)
        for (const HMENU popup : popups)
            DestroyMenuTree(popup);
    return handle;
}

} // namespace platform
