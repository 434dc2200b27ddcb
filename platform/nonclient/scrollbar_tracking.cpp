/*
 * Follows one press on a scroll bar from button down to release or cancel. The pressed zone is the
 * state: None means idle, Thumb means dragging, and the others repeat a command by timer while the
 * pointer stays on them. Geometry is fetched anew from the host at each step, because the owner
 * may move the position or change the range in answer to a command. State is updated before
 * commands are sent, since a handler can call back into the bar.
 */
#include "nonclient/scrollbar_tracking.h"

#include "nonclient/winscroll.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

WPARAM commandFor(ScrollBarZone zone) {
    switch (zone) {
    case ScrollBarZone::LineUp:
        return SB_LINEUP;
    case ScrollBarZone::LineDown:
        return SB_LINEDOWN;
    case ScrollBarZone::PageUp:
        return SB_PAGEUP;
    // Callers have ruled out None and Thumb, so this is PageDown.
    default:
        return SB_PAGEDOWN;
    }
}

} // namespace

void ScrollBarTracker::press(POINT point) {
    if (active())
        return;
    const ScrollBarGeometry geometry = host_.geometry();
    const ScrollBarZone zone = geometry.hit(point);
    if (zone == ScrollBarZone::None)
        return;
    zone_ = zone;
    pointer_ = point;
    if (zone == ScrollBarZone::Thumb) {
        dragTop_ = geometry.thumbTop();
        // Keeps the grabbed spot under the pointer: pressed at y = 50 with the thumb at 42, the
        // grab is 8, and moving to 60 puts the thumb at 52.
        grab_ = point.y - dragTop_;
        dragPosition_ = geometry.range().position; // a click without a move changes nothing
        host_.redraw();
        return;
    }
    repeatingFast_ = false;
    repeat_.start(kScrollFirstRepeatMs, [this] { repeat(); });
    host_.redraw();
    // Sent last, because the handler may cancel the press; a timer started afterwards would then
    // run on without one.
    host_.send(commandFor(zone), 0);
}

void ScrollBarTracker::move(POINT point) {
    if (!active())
        return;
    if (zone_ == ScrollBarZone::Thumb)
        return drag(point);
    const ScrollBarGeometry geometry = host_.geometry();
    // Compared before and after the move, so a redraw is asked for only when the pointer enters or
    // leaves the zone.
    const bool wasOn = pointerOnZone(geometry);
    pointer_ = point;
    if (pointerOnZone(geometry) != wasOn)
        host_.redraw();
}

void ScrollBarTracker::release(POINT point) {
    if (!active())
        return;
    // The thumb ends where the pointer let it go; that place is reported once, as the final
    // position, not as one more SB_THUMBTRACK.
    const ScrollBarZone zone = zone_;
    if (zone == ScrollBarZone::Thumb)
        dragTo(point);
    // Ends the press before the last commands go out, so a handler sees the bar idle, and a
    // window's bar that no longer holds the mouse still delivers them.
    cancel();
    host_.redraw();
    if (zone == ScrollBarZone::Thumb)
        host_.send(SB_THUMBPOSITION, dragPosition_);
    host_.send(SB_ENDSCROLL, 0);
}

bool ScrollBarTracker::cancel() {
    repeat_.stop();
    return std::exchange(zone_, ScrollBarZone::None) != ScrollBarZone::None;
}

ScrollBarZone ScrollBarTracker::pressedZone(const ScrollBarGeometry& geometry) const {
    // A dragged thumb is not drawn pressed, and an arrow or shaft looks pressed only while the
    // pointer is on it.
    if (zone_ == ScrollBarZone::Thumb || !pointerOnZone(geometry))
        return ScrollBarZone::None;
    return zone_;
}

std::optional<int> ScrollBarTracker::draggedThumbTop() const {
    if (zone_ != ScrollBarZone::Thumb)
        return std::nullopt;
    return dragTop_;
}

void ScrollBarTracker::repeat() {
    if (!repeatingFast_) {
        repeatingFast_ = true;
        // The first tick replaces its own timer with one at the repeat interval; later ticks leave
        // that running.
        repeat_.start(kScrollRepeatMs, [this] { repeat(); });
    }
    // A page command stops once the thumb, moved by the owner, has reached the pointer; it
    // goes on when the pointer comes back to the pressed side.
    if (pointerOnZone(host_.geometry()))
        host_.send(commandFor(zone_), 0);
}

void ScrollBarTracker::drag(POINT point) {
    const int before = dragPosition_;
    if (!dragTo(point))
        return;
    host_.redraw();
    // Over a short range several pixels share one position: the thumb is redrawn for each pixel,
    // but the command goes out only when the value changes.
    if (dragPosition_ != before)
        host_.send(SB_THUMBTRACK, dragPosition_);
}

bool ScrollBarTracker::dragTo(POINT point) {
    pointer_ = point;
    const ScrollBarGeometry geometry = host_.geometry();
    const int top = std::clamp(point.y - grab_, geometry.firstThumbTop(), geometry.lastThumbTop());
    // An unmoved thumb keeps its exact position. Recomputing it from the pixel could shift it, for
    // example from 50 to 51 when 100 positions share 51 pixels.
    if (top == dragTop_)
        return false;
    dragTop_ = top;
    dragPosition_ = geometry.positionFor(top);
    return true;
}

bool ScrollBarTracker::pointerOnZone(const ScrollBarGeometry& geometry) const {
    // Hit testing uses the thumb's place for the current position, so a page press stops matching
    // once the thumb reaches the pointer.
    return zone_ != ScrollBarZone::None && geometry.hit(pointer_) == zone_;
}

} // namespace platform
