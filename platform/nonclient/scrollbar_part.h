// A window's own vertical scroll bar (SB_VERT): a scroll bar along the window's right edge,
// taking room only while it is shown, that tells the window through WM_VSCROLL with the scroll
// code in wParam and the whole thumb position in lParam (0 with the other codes).
#pragma once

#include "core/nonclient_part.h"
#include "nonclient/scrollbar.h"

namespace platform {

class ScrollBarPart final : public NonClientPart {
  public:
    explicit ScrollBarPart(HWND window);

    ScrollBar& bar() { return bar_; }
    const ScrollBar& bar() const { return bar_; }

    PartEdge edge() const override { return PartEdge::Right; }
    int thickness(int length) const override;
    void paint(HDC hdc, int width, int height) override;
    void mouseDown(POINT point, int button) override;
    void mouseMove(POINT point) override;
    void mouseUp(POINT point, int button) override;
    bool wheel(int notches) override;
    void inputLost() override { bar_.cancel(); }

  private:
    void sendToWindow(WPARAM code, LONG position);
    void redraw();
    // The bar measures the mouse against the room the window gives it now.
    void takeCurrentSize();
    bool holdsMouse() const;

    HWND window_;
    ScrollBar bar_;
};

// The window's bar; made (hidden, range 0 to 0) when `create` asks and the window has none.
// Nothing for a stale window.
ScrollBarPart* VerticalBarOf(HWND hwnd, bool create);

} // namespace platform
