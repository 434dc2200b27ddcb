// What a press on a scroll bar does until the release: an arrow or the shaft sends its command
// at once and again while held (after a pause, then quickly), as long as the pointer stays on
// what was pressed; the thumb follows the pointer and reports where it stands. The bar never
// moves its own thumb for a line or page command: its owner answers with a new position.
#pragma once

#include "base/wintypes.h"
#include "nonclient/scrollbar_geometry.h"
#include "nonclient/scrollbar_repeat.h"

#include <optional>

namespace platform {

constexpr int kScrollFirstRepeatMs = 400;
constexpr int kScrollRepeatMs = 50;

class ScrollBarTracker {
  public:
    // What the tracker works on. Any of the calls may come back into the bar (a new range or
    // position, or cancel) before it returns.
    class Host {
      public:
        virtual ScrollBarGeometry geometry() const = 0;
        // The scroll code and, for the thumb's codes, the position.
        virtual void send(WPARAM code, LONG position) = 0;
        virtual void redraw() = 0;

      protected:
        ~Host() = default;
    };

    explicit ScrollBarTracker(Host& host) : host_(host) {}
    ScrollBarTracker(const ScrollBarTracker&) = delete;
    ScrollBarTracker& operator=(const ScrollBarTracker&) = delete;

    // Points in the bar's coordinates. A press while one is held is ignored.
    void press(POINT point);
    void move(POINT point);
    // Ends the action: a dragged thumb's final position, then SB_ENDSCROLL.
    void release(POINT point);
    // Drops the press without a word to the host; true when there was one.
    bool cancel();

    bool active() const { return zone_ != ScrollBarZone::None; }
    // The arrow or piece of shaft that is held with the pointer still on it: drawn pressed.
    ScrollBarZone pressedZone(const ScrollBarGeometry& geometry) const;
    // While the thumb is dragged: where it is drawn.
    std::optional<int> draggedThumbTop() const;

  private:
    void repeat();
    void drag(POINT point);
    // Moves the dragged thumb under the pointer; true when it moved.
    bool dragTo(POINT point);
    bool pointerOnZone(const ScrollBarGeometry& geometry) const;

    Host& host_;
    ScrollBarZone zone_ = ScrollBarZone::None; // what the press began on
    POINT pointer_{};
    RepeatTimer repeat_;
    bool repeatingFast_ = false;
    int grab_ = 0;    // from the thumb's top to the pointer
    int dragTop_ = 0; // where the dragged thumb is drawn
    int dragPosition_ = 0;
};

} // namespace platform
