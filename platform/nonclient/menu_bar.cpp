/*
 * Joins a window's menu to its non-client area: AttachMenuBar settles which menu the window gets
 * and attaches a MenuBar for it, which from then on owns that menu. The bar is laid out afresh for
 * each paint, and mouse points become screen coordinates before the tracker sees them. Which item
 * is selected and whether the menu is active is the tracker's state; the bar itself remembers only
 * the last menu key pressed.
 */
#include "nonclient/menu_bar.h"

#include "backend/virtualkeys.h"
#include "base/metrics.h"
#include "core/window.h"
#include "core/winwindows.h"
#include "nonclient/menu_painting.h"
#include "nonclient/nonclient.h"

namespace platform {

MenuBar::MenuBar(HWND window, HMENU menu)
    : window_(window), menu_(menu), tracker_(window, *this, menu) {}

MenuBar::~MenuBar() {
    // The tracker leaves first, while the menu it was made with can still be in the table.
    tracker_.leave();
    DestroyMenuTree(menu_);
}

int MenuBar::thickness(int /*length*/) const {
    return kMenuBarHeight;
}

void MenuBar::paint(HDC hdc, int width, int /*height*/) {
    const Menu* menu = MenuOf(menu_);
    const Menu empty;
    const Menu& shown = menu ? *menu : empty;
    PaintBar(hdc, shown, LayOutBar(shown, width, UiFont::fromResources()), tracker_.selected());
}

POINT MenuBar::onScreen(POINT point) const {
    const RECT bar = PartScreenRect(window_, this);
    return {bar.left + point.x, bar.top + point.y};
}

void MenuBar::mouseDown(POINT point, int button) {
    if (button == 1)
        tracker_.press(onScreen(point));
    else
        tracker_.otherPress(onScreen(point));
}

void MenuBar::mouseMove(POINT point) {
    tracker_.move(onScreen(point));
}

void MenuBar::mouseUp(POINT point, int button) {
    if (button == 1)
        tracker_.release(onScreen(point));
}

// While the menu holds the keyboard no key reaches the program.
bool MenuBar::keyDown(int key, unsigned /*modifiers*/) {
    tracker_.key(key);
    return true;
}

bool MenuBar::keyUp(int /*key*/, unsigned /*modifiers*/) {
    return true;
}

bool MenuBar::systemKey(bool down, int key, unsigned modifiers) {
    if (!IsWindowEnabled(window_))
        return false;
    // The release of the key that started the menu may come after it started.
    if (tracker_.active())
        return true;
    const bool menuKey = key == VK_MENU || key == VK_F10;
    // Alt, then F: Alt is remembered and F sets it back to 0, so the later release of Alt does not
    // select the bar, though it is still swallowed.
    if (down) {
        menuKeyDown_ = menuKey ? key : 0;
        return menuKey || ((modifiers & ModAlt) && tracker_.startFromMnemonic(key));
    }
    if (!menuKey)
        return false;
    const bool alone = menuKeyDown_ == key;
    menuKeyDown_ = 0;
    if (alone)
        tracker_.startFromKeyboard();
    return true;
}

void MenuBar::inputLost() {
    tracker_.leave();
}

void AttachMenuBar(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr || window->isChild())
        return;
    HMENU menu = window->menu;
    const bool fromClass = !menu && window->windowClass && window->windowClass->hasMenu;
    if (fromClass)
        menu = LoadMenu(window->windowClass->instance, window->windowClass->menuName.c_str());
    // Only a menu loaded here from the class is destroyed on failure; the window's own menu was
    // not made here and may belong to another window.
    if (!menu || !GiveMenuTo(menu, hwnd)) {
        if (fromClass)
            DestroyMenuTree(menu);
        window->menu = nullptr;
        return;
    }
    window->menu = menu;
    AttachPart(hwnd, std::make_unique<MenuBar>(hwnd, menu));
}

} // namespace platform
