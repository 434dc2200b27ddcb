/*
 * Keeps a scroll range and turns presses and wheel notches into commands for the owner. The
 * tracker runs a press and calls back here for geometry, commands and redraws, so both work from
 * the same range and size. A command does not move the position itself; the owner does that with
 * setPosition. Until setSize is called the bar is 0 by 0 and no press hits it.
 */
#include "nonclient/scrollbar.h"

#include "base/rect_math.h"
#include "nonclient/scrollbar_paint.h"
#include "nonclient/winscroll.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

constexpr int kLeftButton = 1;

} // namespace

ScrollBar::ScrollBar(CommandSink send, RedrawRequest redraw)
    : send_(std::move(send)), redraw_(std::move(redraw)), tracker_(*this) {}

void ScrollBar::setRange(int minimum, int maximum) {
    range_.minimum = minimum;
    range_.maximum = maximum;
    range_.position = range_.clamped(range_.position);
    if (!shown())
        tracker_.cancel();
}

int ScrollBar::setPosition(int position) {
    // The old position is returned and the clamped one stored: with range 0 to 50 at 20, asking
    // for 70 stores 50 and gives 20.
    return std::exchange(range_.position, range_.clamped(position));
}

void ScrollBar::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

ScrollBarGeometry ScrollBar::geometry() const {
    return ScrollBarGeometry(width_, height_, range_);
}

void ScrollBar::mouseDown(POINT point, int button) {
    if (button == kLeftButton && shown())
        tracker_.press(point);
}

void ScrollBar::mouseMove(POINT point) {
    tracker_.move(point);
}

void ScrollBar::mouseUp(POINT point, int button) {
    if (button == kLeftButton)
        tracker_.release(point);
}

bool ScrollBar::wheel(int notches) {
    if (!shown())
        return false;
    if (tracking() || notches == 0)
        return true; // the press in progress keeps the bar to itself
    const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    // Clamping before abs keeps the most negative int from overflowing. Two notches give 6 lines,
    // 500 give 300.
    const int lines =
        kWheelLinesPerNotch * std::abs(std::clamp(notches, -kMostWheelNotches, kMostWheelNotches));
    // The owner may change the range while handling a command, so shown() is tested before each
    // line.
    for (int line = 0; line < lines && shown(); ++line)
        send(code, 0);
    send(SB_ENDSCROLL, 0);
    return true;
}

void ScrollBar::cancel() {
    if (tracker_.cancel())
        redraw();
}

void ScrollBar::paint(HDC hdc, const RECT& where) const {
    const ScrollBarGeometry shape(WidthOf(where), HeightOf(where), range_);
    ScrollBarLook look;
    look.pressed = tracker_.pressedZone(shape);
    // A dragged thumb top may date from another size, so it is fitted to this one.
    look.thumbTop = std::clamp(tracker_.draggedThumbTop().value_or(shape.thumbTop()),
                               shape.firstThumbTop(), shape.lastThumbTop());
    PaintScrollBar(hdc, POINT{where.left, where.top}, shape, look);
}

void ScrollBar::send(WPARAM code, LONG position) {
    if (send_)
        send_(code, position);
}

void ScrollBar::redraw() {
    if (redraw_)
        redraw_();
}

} // namespace platform
