// Entering and leaving menu mode, opening and closing popups, choosing a command.
#include "nonclient/menu_tracker.h"

#include "base/rect_math.h"
#include "core/layer.h"
#include "core/window.h"
#include "core/winmessages.h"
#include "core/winwindows.h"
#include "nonclient/menu_painting.h"
#include "nonclient/nonclient.h"

namespace platform {

MenuTracker::MenuTracker(HWND window, NonClientPart& bar, HMENU menu)
    : window_(window), bar_(bar), menu_(menu) {}

HWND MenuTracker::popupWindow() const {
    return popup_ ? popup_->handle() : HWND{};
}

const Menu* MenuTracker::bar() const {
    return MenuOf(menu_);
}

// Looks the handle up on every call, so a popup menu destroyed while it is open gives null and not
// a stale pointer.
const Menu* MenuTracker::openMenu() const {
    return popupOpen_ ? MenuOf(openPopup_) : nullptr;
}

// The pointer leads into the menu's own list. Do not keep it across a message to the program,
// which may change or destroy the menu.
const MenuItem* MenuTracker::barItem(int index) const {
    const Menu* menu = bar();
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size()))
        return nullptr;
    return &menu->items[static_cast<std::size_t>(index)];
}

// The program may do anything while it is told of the menu, its window's end included.
bool MenuTracker::stillTracking() const {
    const Window* window = WindowOf(window_);
    return active_ && window != nullptr && !window->destroying;
}

// True means that menu mode is on and the caller may go on to select an item. False can also mean
// that the program ended it while handling WM_INITMENU.
bool MenuTracker::enter() {
    if (active_)
        return true;
    if (!IsWindowEnabled(window_) || bar() == nullptr)
        return false;
    // Set before the message is sent, so that a nested enter() does not start over and a nested
    // leave() finds something to undo.
    active_ = true;
    // leave() does not reset this, so each new session has to start with it cleared.
    dropped_ = false;
    popup_ = std::make_unique<MenuWindow>(window_);
    HoldKeyboard(window_, &bar_);
    SendMessage(window_, WM_INITMENU, menu_.value, 0);
    return stillTracking();
}

void MenuTracker::leave() {
    if (!active_)
        return;
    // Cleared first, so that a leave() reached again from the steps below returns at once.
    active_ = false;
    popupOpen_ = false;
    selected_ = highlighted_ = -1;
    buttonDown_ = pointerInPopup_ = false;
    // Out of popup_ first, so that its window's end is not taken for someone else's doing.
    auto closing = std::move(popup_);
    closing.reset();
    // Let go only while the bar is still the holder; otherwise this would take the keyboard from
    // whatever has it now.
    if (KeyboardHolder() == &bar_)
        HoldKeyboard(window_, nullptr);
    redrawBar();
}

void MenuTracker::popupWindowGone(HWND popupWindow) {
    // Once leave() has emptied popup_, popupWindow() is null, so a window closed by the tracker
    // itself does not match here.
    if (popupWindow != this->popupWindow())
        return;
    popup_.reset();
    leave();
}

// Menu mode ends before the command is posted, so the program handles it with the keyboard already
// released.
void MenuTracker::choose(WORD id) {
    leave();
    PostMessage(window_, WM_COMMAND, id, 0);
}

// The old popup closes before selected_ moves. Selecting the same item again keeps an open popup,
// or opens it if it was closed and openIt is set; on an item without a popup, openPopup() does
// nothing.
void MenuTracker::select(int index, bool openIt, bool highlightFirst) {
    if (index != selected_) {
        closePopup();
        selected_ = index;
        redrawBar();
    }
    if (openIt && !popupOpen_)
        openPopup(highlightFirst);
}

void MenuTracker::openPopup(bool highlightFirst) {
    const MenuItem* item = barItem(selected_);
    if (item == nullptr || !item->isPopup() || popup_ == nullptr)
        return;
    const HMENU popup = item->popup;
    const int position = selected_;
    SendMessage(window_, WM_INITMENUPOPUP, popup.value, MAKELONG(static_cast<WORD>(position), 0));
    const Menu* menu = MenuOf(popup);
    if (!stillTracking() || selected_ != position || popupOpen_ || menu == nullptr || !popup_)
        return;
    placePopup(*menu);
    popupOpen_ = dropped_ = true;
    openPopup_ = popup;
    // From the keyboard the first item is lit even when it is grayed, as in Windows: the arrows
    // step over every item, and only choosing a grayed one does nothing.
    highlighted_ = highlightFirst && !menu->items.empty() ? 0 : -1;
    pointerInPopup_ = false;
    popup_->show(popupPlace_);
}

// The window is only hidden, for the next popup to use again; leave() is what destroys it. The
// bar's selection and dropped_ stay as they are.
void MenuTracker::closePopup() {
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    highlighted_ = -1;
    pointerInPopup_ = false;
    if (popup_)
        popup_->hide();
}

void MenuTracker::highlight(int index) {
    if (index == highlighted_)
        return;
    highlighted_ = index;
    if (popup_)
        popup_->redraw();
}

void MenuTracker::placePopup(const Menu& menu) {
    const MenuGeometry geometry = LayOutPopup(menu, UiFont::fromResources());
    const Backend& backend = *RunningBackend();
    popupPlace_ = PlacePopup(barItemOnScreen(selected_), geometry.width, geometry.height,
                             backend.screenWidth(), backend.screenHeight());
}

// An open popup whose items were added or taken out is laid out again, so it is never drawn
// with room for items it no longer has, nor lights one that is gone.
void MenuTracker::menuChanged() {
    redrawBar();
    if (!popupOpen_ || !popup_)
        return;
    const Menu* menu = openMenu();
    if (menu == nullptr)
        return popup_->redraw();
    if (highlighted_ >= static_cast<int>(menu->items.size()))
        highlighted_ = -1;
    placePopup(*menu);
    popup_->show(popupPlace_);
}

void MenuTracker::redrawBar() {
    if (const Window* window = WindowOf(window_); window != nullptr && !window->destroying)
        RedrawPart(window_, &bar_);
}

void MenuTracker::paintPopup(HDC hdc) const {
    if (const Menu* menu = openMenu())
        PaintPopup(hdc, *menu, LayOutPopup(*menu, UiFont::fromResources()), highlighted_);
}

// Without a menu the geometry is empty, so hit tests find nothing and give -1.
MenuGeometry MenuTracker::barGeometry() const {
    const Menu* menu = bar();
    if (menu == nullptr)
        return {};
    return LayOutBar(*menu, WidthOf(PartRect(window_, &bar_)), UiFont::fromResources());
}

// Down to the bottom of the bar, so that the popup opens just below it.
RECT MenuTracker::barItemOnScreen(int index) const {
    const RECT bar = PartScreenRect(window_, &bar_);
    const MenuGeometry geometry = barGeometry();
    if (index < 0 || index >= static_cast<int>(geometry.items.size()))
        return RECT{};
    // Example: with the bar at (100, 50) and 20 high, an item {40, 0, 90, 19} becomes {140, 50,
    // 190, 69}, and its bottom is then set to 70.
    RECT item = Offset(geometry.items[static_cast<std::size_t>(index)], bar.left, bar.top);
    item.bottom = bar.bottom;
    return item;
}

// A point on the bar but past its items, or on the line under them, gives -1 just like a point
// outside the bar.
int MenuTracker::barItemAt(POINT screen) const {
    const RECT bar = PartScreenRect(window_, &bar_);
    if (!Contains(bar, screen))
        return -1;
    return ItemAt(barGeometry(), {screen.x - bar.left, screen.y - bar.top});
}

bool MenuTracker::inPopup(POINT screen) const {
    return popupOpen_ && Contains(popupPlace_, screen);
}

int MenuTracker::popupItemAt(POINT screen) const {
    const Menu* menu = openMenu();
    if (menu == nullptr || !inPopup(screen))
        return -1;
    const MenuGeometry geometry = LayOutPopup(*menu, UiFont::fromResources());
    const int index = ItemAt(geometry, {screen.x - popupPlace_.left, screen.y - popupPlace_.top});
    // The pointer on a separator lights nothing.
    if (index >= 0 && menu->items[static_cast<std::size_t>(index)].separator)
        return -1;
    return index;
}

} // namespace platform
