// What the mouse and the keys do to the menu while it is tracked.
#include "nonclient/menu_tracker.h"

#include "backend/virtualkeys.h"
#include "core/winwindows.h"

namespace platform {

namespace {

// C++'s % keeps the sign of a negative index, so count is added before the second %: with 5 items,
// -1 gives 4 and 5 gives 0. The count must not be zero; both callers return on an empty menu
// first.
int wrapped(int index, int count) {
    return ((index % count) + count) % count;
}

// When two items share a mnemonic the first one wins, and the later one cannot be reached by it.
int indexOfMnemonic(const Menu& menu, int key) {
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (MnemonicKeyOf(menu.items[i]) == key)
            return static_cast<int>(i);
    return -1;
}

} // namespace

void MenuTracker::press(POINT screen) {
    if (active_ && !IsWindowEnabled(window_))
        return leave();
    if (inPopup(screen)) {
        buttonDown_ = pointerInPopup_ = true;
        return highlight(popupItemAt(screen));
    }
    const int onBar = barItemAt(screen);
    if (onBar < 0)
        return leave();
    // A second press on the title of the open popup folds the menu up.
    if (active_ && onBar == selected_ && popupOpen_)
        return leave();
    // When the menu is not yet active this sends WM_INITMENU, and the program's handler may end
    // the tracking; only a true result lets the press go on.
    if (!enter())
        return;
    buttonDown_ = true;
    select(onBar, true, false);
}

void MenuTracker::move(POINT screen) {
    if (!active_)
        return;
    if (inPopup(screen)) {
        pointerInPopup_ = true;
        return highlight(popupItemAt(screen));
    }
    // The highlight is cleared only on the first move out of the popup, so one set by the arrow
    // keys survives later moves elsewhere.
    if (pointerInPopup_) {
        pointerInPopup_ = false;
        highlight(-1);
    }
    const int onBar = barItemAt(screen);
    if (onBar >= 0 && onBar != selected_ && (dropped_ || buttonDown_))
        select(onBar, true, false);
}

void MenuTracker::release(POINT screen) {
    // Cleared before any return, so that no release leaves the button counted as down; a release
    // without a press seen here does nothing more.
    const bool wasDown = buttonDown_;
    buttonDown_ = false;
    if (!active_ || !wasDown)
        return;
    if (inPopup(screen))
        return chooseInPopup(popupItemAt(screen));
    const int onBar = barItemAt(screen);
    if (onBar < 0)
        return leave();
    // On a popup's title the popup stays open; a command on the bar itself is chosen.
    const MenuItem* item = barItem(onBar);
    if (onBar == selected_ && item != nullptr && !item->isPopup() && item->choosable())
        choose(item->id);
}

void MenuTracker::otherPress(POINT screen) {
    if (!inPopup(screen) && barItemAt(screen) < 0)
        leave();
}

void MenuTracker::startFromKeyboard() {
    const Menu* menu = bar();
    if (menu == nullptr || menu->items.empty() || !enter())
        return;
    select(0, false, false);
}

bool MenuTracker::startFromMnemonic(int key) {
    const Menu* menu = bar();
    // The mnemonic is looked up before enter, so a key that matches nothing neither starts menu
    // mode nor sends WM_INITMENU.
    if (menu == nullptr || indexOfMnemonic(*menu, key) < 0 || !enter())
        return false;
    pickByMnemonic(key);
    return true;
}

void MenuTracker::key(int key) {
    if (!active_)
        return;
    if (!IsWindowEnabled(window_))
        return leave();
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        return moveAlongBar(key == VK_RIGHT ? 1 : -1);
    case VK_UP:
    case VK_DOWN:
        if (popupOpen_)
            return moveInPopup(key == VK_DOWN ? 1 : -1);
        return openPopup(true);
    case VK_RETURN:
        if (popupOpen_)
            return chooseInPopup(highlighted_);
        if (const MenuItem* item = barItem(selected_); item && item->isPopup())
            return openPopup(true);
        else if (item && item->choosable())
            return choose(item->id);
        return;
    case VK_ESCAPE:
        if (!popupOpen_)
            return leave();
        // The bar item stays selected, so a second Esc leaves the menu; with dropped_ cleared the
        // arrows then move along the bar without opening popups.
        closePopup();
        dropped_ = false;
        return;
    case VK_MENU:
    case VK_F10:
        return leave();
    default:
        return pickByMnemonic(key);
    }
}

void MenuTracker::moveAlongBar(int step) {
    const Menu* menu = bar();
    if (menu == nullptr || menu->items.empty())
        return;
    const int next = wrapped(selected_ + step, static_cast<int>(menu->items.size()));
    select(next, dropped_, true);
}

// Grayed items are stepped on like the others, as in Windows 3.1; they only cannot be chosen.
// Separators are stepped over.
void MenuTracker::moveInPopup(int step) {
    const Menu* menu = openMenu();
    if (menu == nullptr || menu->items.empty())
        return;
    const int count = static_cast<int>(menu->items.size());
    // With nothing highlighted, down starts at the first item and up at the last. For items A,
    // separator, B with A highlighted, down gives 1, a separator, then 2. The loop takes at most
    // count - 1 further steps, so a popup of separators alone ends it and keeps its highlight.
    int next = highlighted_ < 0 ? (step > 0 ? 0 : count - 1) : wrapped(highlighted_ + step, count);
    for (int tried = 1; tried < count && menu->items[static_cast<std::size_t>(next)].separator;
         ++tried)
        next = wrapped(next + step, count);
    if (!menu->items[static_cast<std::size_t>(next)].separator)
        highlight(next);
}

void MenuTracker::chooseInPopup(int index) {
    const Menu* menu = openMenu();
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size()))
        return;
    // Popups within popups are not drawn as such; nothing chooses one.
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (!item.isPopup() && item.choosable())
        choose(item.id);
}

void MenuTracker::pickByMnemonic(int key) {
    // While a popup is open a key is looked up only there; one that matches nothing is dropped
    // without trying the bar. A matching item that cannot be chosen is still highlighted.
    if (const Menu* menu = openMenu()) {
        const int index = indexOfMnemonic(*menu, key);
        if (index >= 0) {
            highlight(index);
            chooseInPopup(index);
        }
        return;
    }
    const Menu* menu = bar();
    const int index = menu ? indexOfMnemonic(*menu, key) : -1;
    const MenuItem* item = barItem(index);
    if (item == nullptr)
        return;
    if (item->isPopup())
        return select(index, true, true);
    // Both are copied before select, so nothing after that call reads through item.
    const bool choosable = item->choosable();
    const WORD id = item->id;
    select(index, false, false);
    if (choosable)
        choose(id);
}

} // namespace platform
