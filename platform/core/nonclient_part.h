// One piece of a window's non-client area: the menu bar, a scroll bar. The window owns its parts
// and lays them out along their edges: the top and bottom ones first, across the whole width (so
// the menu bar spans over the scroll bar), then the left and right ones in the height that is
// left. What remains is the client area.
#pragma once

#include "base/wingeometry.h"
#include "base/wintypes.h"

namespace platform {

enum class PartEdge { Top, Bottom, Left, Right };

class NonClientPart {
  public:
    virtual ~NonClientPart() = default;

    virtual PartEdge edge() const = 0;
    // Pixels across the edge, given the room along it; 0 takes no room (a hidden scroll bar).
    // When the answer changes, the part's owner calls RecalculateClientArea.
    virtual int thickness(int length) const = 0;
    // Draws the whole part through a DC whose origin is the part's top-left corner and which is
    // clipped to the part.
    virtual void paint(HDC hdc, int width, int height) = 0;

    // The mouse, in the part's coordinates. After a press the part gets every move and the
    // release, wherever the pointer goes, until the release or ReleasePartCapture.
    virtual void mouseDown(POINT /*point*/, int /*button*/) {}
    virtual void mouseMove(POINT /*point*/) {}
    virtual void mouseUp(POINT /*point*/, int /*button*/) {}
    // The wheel over the window or one of its children; notches > 0 turn away from the user.
    // True when the part took it.
    virtual bool wheel(int /*notches*/) { return false; }
    // Keys while the part holds the keyboard (HoldKeyboard). True when taken.
    virtual bool keyDown(int /*key*/, unsigned /*modifiers*/) { return false; }
    virtual bool keyUp(int /*key*/, unsigned /*modifiers*/) { return false; }
    // System keys (Alt, F10, any key with Alt) that reached DefWindowProc of the part's
    // top-level window. True when taken.
    virtual bool systemKey(bool /*down*/, int /*key*/, unsigned /*modifiers*/) { return false; }
    // The mouse capture or the keyboard that the part held went elsewhere.
    virtual void inputLost() {}
};

} // namespace platform
