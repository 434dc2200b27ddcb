// Menu mode: from the moment the user reaches for the menu bar (a press on it, Alt or F10) until
// a command is chosen or the menu is left. While it lasts the menu holds the keyboard and, through
// its popup window, the mouse; the program hears of it only through WM_INITMENU and
// WM_INITMENUPOPUP, which are sent, and the WM_COMMAND of the chosen item, which is posted.
#pragma once

#include "core/nonclient_part.h"
#include "nonclient/menu_layout.h"
#include "nonclient/menu_window.h"

#include <memory>

namespace platform {

class MenuTracker {
  public:
    // `bar` is the part that shows `menu` in `window`; it outlives the tracker.
    MenuTracker(HWND window, NonClientPart& bar, HMENU menu);

    bool active() const { return active_; }
    int selected() const { return selected_; } // on the bar, or -1
    bool popupOpen() const { return popupOpen_; }
    int highlighted() const { return highlighted_; } // in the open popup, or -1
    HWND popupWindow() const;

    // The left button, on the screen: on the bar, in the popup or anywhere else.
    void press(POINT screen);
    void move(POINT screen);
    void release(POINT screen);
    // Any other button pressed outside the menu leaves it.
    void otherPress(POINT screen);

    // The bar selected, its first item highlighted, no popup yet.
    void startFromKeyboard();
    // Alt with a letter: the bar item with that mnemonic opens or is chosen. False when none.
    bool startFromMnemonic(int key);
    // A key while the menu holds the keyboard.
    void key(int key);

    void leave();
    // Item states changed: what shows is drawn again.
    void menuChanged();
    void paintPopup(HDC hdc) const;
    // The popup window went without the tracker closing it (its owner is being destroyed).
    void popupWindowGone(HWND popupWindow);

  private:
    const Menu* bar() const;
    const Menu* openMenu() const;
    const MenuItem* barItem(int index) const;
    MenuGeometry barGeometry() const;
    RECT barItemOnScreen(int index) const;
    int barItemAt(POINT screen) const;
    int popupItemAt(POINT screen) const;
    bool inPopup(POINT screen) const;
    bool stillTracking() const;

    bool enter();
    void select(int index, bool openPopup, bool highlightFirst);
    void openPopup(bool highlightFirst);
    // Where the open popup of the selected bar item stands, for its items as they are now.
    void placePopup(const Menu& menu);
    void closePopup();
    void highlight(int index);
    void choose(WORD id);
    void chooseInPopup(int index);
    void moveAlongBar(int step);
    void moveInPopup(int step);
    void pickByMnemonic(int key);
    void redrawBar();

    HWND window_;
    NonClientPart& bar_;
    HMENU menu_;

    bool active_ = false;
    int selected_ = -1;
    // Once a popup has opened, moving along the bar (by mouse or arrow key) opens the popup of
    // every item reached, until Esc folds it up.
    bool dropped_ = false;
    bool popupOpen_ = false;
    HMENU openPopup_;
    RECT popupPlace_{}; // on the screen
    int highlighted_ = -1;
    bool buttonDown_ = false;
    bool pointerInPopup_ = false;
    std::unique_ptr<MenuWindow> popup_;
};

} // namespace platform
