// The native window (of kind Popup) that shows an open popup menu. It lives as long as menu mode
// does, hidden while no popup is open, and holds the mouse capture all that time, so that a
// click anywhere, on the bar, in the popup or elsewhere, comes to the menu first.
#pragma once

#include "base/wingeometry.h"
#include "base/wintypes.h"

namespace platform {

class MenuWindow {
  public:
    // Hidden, owned by `owner`, where `owner`'s top-left corner is.
    explicit MenuWindow(HWND owner);
    ~MenuWindow();
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    HWND handle() const { return hwnd_; }
    // Shown at `place` (on the screen) above its owner, without taking the focus from it.
    void show(const RECT& place);
    void hide();
    // Draws the popup again at once.
    void redraw();

  private:
    // A shown popup may have taken the keyboard (without a window manager it does): once it is
    // hidden or gone, the owner has it again.
    void returnKeyboard();

    HWND owner_;
    HWND hwnd_;
    bool shown_ = false;
};

} // namespace platform
