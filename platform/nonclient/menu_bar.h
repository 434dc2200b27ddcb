// The menu bar: the non-client part at the top of a window with a menu. It draws the bar and
// hands the mouse and the keys to the window's menu tracker.
#pragma once

#include "core/nonclient_part.h"
#include "nonclient/menu_tracker.h"

namespace platform {

class MenuBar final : public NonClientPart {
  public:
    MenuBar(HWND window, HMENU menu);
    // The menu goes with its window.
    ~MenuBar() override;
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    HMENU menu() const { return menu_; }
    MenuTracker& tracker() { return tracker_; }
    // Item states changed, or the menu was destroyed.
    void menuChanged() { tracker_.menuChanged(); }

    PartEdge edge() const override { return PartEdge::Top; }
    int thickness(int length) const override;
    void paint(HDC hdc, int width, int height) override;
    void mouseDown(POINT point, int button) override;
    void mouseMove(POINT point) override;
    void mouseUp(POINT point, int button) override;
    bool keyDown(int key, unsigned modifiers) override;
    bool keyUp(int key, unsigned modifiers) override;
    bool systemKey(bool down, int key, unsigned modifiers) override;
    void inputLost() override;

  private:
    POINT onScreen(POINT point) const;

    HWND window_;
    HMENU menu_;
    MenuTracker tracker_;
    // Alt or F10 went down and no other key came since: its release selects the bar. (On the
    // release, so that a key held down does not open and close the menu by turns.)
    int menuKeyDown_ = 0;
};

// Gives a top-level window made with a menu (its class's or its own) its menu bar: called for
// every new window before WM_CREATE.
void AttachMenuBar(HWND hwnd);

} // namespace platform
