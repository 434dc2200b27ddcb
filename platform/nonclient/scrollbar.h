// A vertical scroll bar, whole but for where it lives: its range and position, its look, and
// what the mouse and the wheel do to it. Its owner gives it a size, paints it into a rectangle
// of a DC, hands it the mouse in the bar's own coordinates, and hears from it through two
// callbacks: the scroll commands (as WM_VSCROLL carries them) and requests to be drawn again.
// A window's own bar is one (see scrollbar_part.h); a control may hold another.
#pragma once

#include "base/wintypes.h"
#include "nonclient/scrollbar_geometry.h"
#include "nonclient/scrollbar_range.h"
#include "nonclient/scrollbar_tracking.h"

#include <functional>

namespace platform {

// Three lines a notch, as Windows scrolls by default; a wild report from a backend should not
// flood the program with commands.
constexpr int kWheelLinesPerNotch = 3;
constexpr int kMostWheelNotches = 100;

class ScrollBar final : private ScrollBarTracker::Host {
  public:
    // The scroll code (SB_LINEUP ...) and, with SB_THUMBTRACK and SB_THUMBPOSITION, the
    // position; 0 with the other codes.
    using CommandSink = std::function<void(WPARAM code, LONG position)>;
    using RedrawRequest = std::function<void()>;

    ScrollBar(CommandSink send, RedrawRequest redraw);
    ScrollBar(const ScrollBar&) = delete;
    ScrollBar& operator=(const ScrollBar&) = delete;

    const ScrollRange& range() const { return range_; }
    int position() const { return range_.position; }
    // While there is something to scroll (the maximum exceeds the minimum). A bar that
    // shows nothing to scroll takes no input and ends any press.
    bool shown() const { return range_.scrolls(); }
    // The position is brought into the new range.
    void setRange(int minimum, int maximum);
    // Gives the position before. Neither call redraws: the owner decides when.
    int setPosition(int position);

    // The size the mouse is measured against; keep it that of the rectangle painted.
    void setSize(int width, int height);
    ScrollBarGeometry geometry() const override;

    // Only the left button works the bar.
    void mouseDown(POINT point, int button);
    void mouseMove(POINT point);
    void mouseUp(POINT point, int button);
    // notches > 0 turn away from the user: lines up. Nothing, and false, while not shown.
    bool wheel(int notches);
    // The press in progress (if any) is dropped without a command: the mouse went elsewhere.
    void cancel();
    bool tracking() const { return tracker_.active(); }

    void paint(HDC hdc, const RECT& where) const;

  private:
    void send(WPARAM code, LONG position) override;
    void redraw() override;

    CommandSink send_;
    RedrawRequest redraw_;
    ScrollRange range_;
    int width_ = 0;
    int height_ = 0;
    ScrollBarTracker tracker_;
};

} // namespace platform
