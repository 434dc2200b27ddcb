// The accelerator tables and their translation.
#include "backend/virtualkeys.h"
#include "base/resource_ids.h"
#include "core/winwindows.h"
#include "nonclient/menu.h"
#include "nonclient/winaccel.h"
#include "nonclient/winmenus.h"
#include "resources/templates.h"

#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr WORD kModifierFlags = FSHIFT | FCONTROL | FALT;

struct AcceleratorTable {
    std::string name;
    std::vector<platform::AcceleratorTemplate> keys;
};

// Loaded once and kept, like the resources they come from; the number of a handle is its
// place here, from 1.
struct LoadedTables {
    std::mutex lock;
    std::vector<AcceleratorTable> tables;
};

LoadedTables& Loaded() {
    static LoadedTables loaded;
    return loaded;
}

WORD modifiersDown() {
    WORD flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        flags |= FALT;
    return flags;
}

// The command for a key with those modifiers, or 0.
WORD commandFor(HACCEL hAccTable, WPARAM key, WORD modifiers) {
    LoadedTables& loaded = Loaded();
    const std::scoped_lock hold(loaded.lock);
    const std::size_t number = static_cast<WORD>(hAccTable);
    if (number == 0 || number > loaded.tables.size())
        return 0;
    for (const auto& accelerator : loaded.tables[number - 1].keys)
        if ((accelerator.flags & FVIRTKEY) && accelerator.key == key &&
            (accelerator.flags & kModifierFlags) == modifiers)
            return accelerator.id;
    return 0;
}

// The menu is brought up to date as if it were opened, then asked whether the command may be
// chosen. A command that is no item of the menu is always sent.
bool menuAllows(HWND hWnd, WORD id) {
    const HMENU bar = GetMenu(hWnd);
    if (!bar || platform::FindMenuItem(bar, id, false).item == nullptr)
        return true;
    SendMessage(hWnd, WM_INITMENU, bar.value, 0);
    // Each call may run the program; the menu is looked up again after it.
    for (int position = 0;; ++position) {
        const HMENU popup = GetSubMenu(GetMenu(hWnd), position);
        if (GetMenuItemID(GetMenu(hWnd), position) == 0xFFFFFFFF && !popup)
            break;
        if (popup && platform::FindMenuItem(popup, id, false).item != nullptr) {
            SendMessage(hWnd, WM_INITMENUPOPUP, popup.value,
                        MAKELONG(static_cast<WORD>(position), 0));
            break;
        }
    }
    const HMENU now = GetMenu(hWnd);
    const platform::MenuItem* item = now ? platform::FindMenuItem(now, id, false).item : nullptr;
    return item == nullptr || item->choosable();
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName) {
    // Our resources are all named; a number names none of them.
    if (lpTableName == nullptr || IS_INTRESOURCE(lpTableName))
        return nullptr;
    LoadedTables& loaded = Loaded();
    const std::scoped_lock hold(loaded.lock);
    for (std::size_t i = 0; i < loaded.tables.size(); ++i)
        if (strcasecmp(loaded.tables[i].name.c_str(), lpTableName) == 0)
            return HACCEL(static_cast<WORD>(i + 1));
    auto keys = platform::LoadAcceleratorTemplate(hInstance, lpTableName);
    if (!keys || loaded.tables.size() >= 0xFFFF)
        return nullptr;
    loaded.tables.push_back({lpTableName, std::move(*keys)});
    return HACCEL(static_cast<WORD>(loaded.tables.size()));
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return 0;
    const WORD id = commandFor(hAccTable, lpMsg->wParam, modifiersDown());
    if (id == 0 || !IsWindow(hWnd))
        return 0;
    if (menuAllows(hWnd, id))
        SendMessage(hWnd, WM_COMMAND, id, MAKELONG(0, 1));
    return 1;
}
