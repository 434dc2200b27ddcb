/*
 * Draws a scroll bar as filled rectangles straight into the DC's resolved target. The geometry
 * says where the pieces lie and the look says which one is pressed and where the thumb stands, so
 * a dragged thumb can be drawn away from its position. Pieces are painted back to front, and later
 * ones overwrite the edges they share with earlier ones. Nothing here changes the bar.
 */
#include "nonclient/scrollbar_paint.h"

#include "base/rect_math.h"
#include "gdi/device_context.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

constexpr RECT Inset(const RECT& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Draws in the bar's coordinates.
class BarCanvas {
  public:
    // Holds the target by reference, so the canvas must not outlive it.
    BarCanvas(const DrawTarget& target, POINT where) : target_(target), where_(where) {}

    void fill(const RECT& r, std::uint32_t pixel) const {
        // Tiny bars produce empty or inverted rectangles, which are dropped here so that the
        // drawing functions need no checks of their own.
        if (!IsEmpty(r))
            target_.fill(Offset(r, where_.x, where_.y), pixel);
    }
    // The right end is exclusive, as in a RECT: from 2 to 5 paints pixels 2, 3 and 4.
    void row(int left, int right, int y, std::uint32_t pixel) const {
        fill({left, y, right, y + 1}, pixel);
    }
    void column(int x, int top, int bottom, std::uint32_t pixel) const {
        fill({x, top, x + 1, bottom}, pixel);
    }
    void outline(const RECT& r) const {
        row(r.left, r.right, r.top, kScrollOutline);
        row(r.left, r.right, r.bottom - 1, kScrollOutline);
        column(r.left, r.top, r.bottom, kScrollOutline);
        column(r.right - 1, r.top, r.bottom, kScrollOutline);
    }

  private:
    const DrawTarget& target_;
    POINT where_;
};

// Lit from the top left: a white line there, two dark grey lines at the bottom and right, which
// win the corners they share with the white.
void raisedBox(const BarCanvas& canvas, const RECT& box) {
    canvas.outline(box);
    const RECT face = Inset(box, 1);
    canvas.fill(face, kScrollFace);
    canvas.row(face.left, face.right, face.top, kScrollHighlight);
    canvas.column(face.left, face.top, face.bottom, kScrollHighlight);
    // The second pair of lines starts one pixel further in, which cuts the corners diagonally. In
    // a 17-pixel button at (0, 0) the face runs from 1 to 15; the row at y = 15 starts at x = 1,
    // the one at y = 14 at x = 2, so pixel (1, 14) stays white.
    for (int line = 0; line < 2; ++line) {
        canvas.row(face.left + line, face.right, face.bottom - 1 - line, kScrollShadow);
        canvas.column(face.right - 1 - line, face.top + line, face.bottom, kScrollShadow);
    }
}

// Pressed in: the shadow falls inside along the top and left.
void sunkenBox(const BarCanvas& canvas, const RECT& box) {
    canvas.outline(box);
    const RECT face = Inset(box, 1);
    canvas.fill(face, kScrollFace);
    canvas.row(face.left, face.right, face.top, kScrollShadow);
    canvas.column(face.left, face.top, face.bottom, kScrollShadow);
}

// A solid triangle centred in the button, 4 rows for a 17-pixel button; a pressed button's
// moves one pixel down and right, as if pushed away.
void triangle(const BarCanvas& canvas, const RECT& button, bool pointsUp, bool pushed) {
    const int side = std::min(WidthOf(button), HeightOf(button));
    // At least one row, so that even a very small button shows a mark; 17 pixels give (17 - 4) / 3
    // = 4.
    const int rows = std::max((side - 4) / 3, 1);
    const int shift = pushed ? 1 : 0;
    const int centre = button.left + WidthOf(button) / 2 + shift;
    const int top = button.top + (HeightOf(button) - rows) / 2 + shift;
    for (int k = 0; k < rows; ++k) {
        // Half the row's width without its centre pixel: pointing up, four rows are 1, 3, 5 and 7
        // pixels wide; pointing down, the reverse.
        const int half = pointsUp ? k : rows - 1 - k;
        canvas.row(centre - half, centre + half + 1, top + k, kScrollOutline);
    }
}

void arrowButton(const BarCanvas& canvas, const RECT& button, bool pointsUp, bool pressed) {
    if (IsEmpty(button))
        return;
    if (pressed)
        sunkenBox(canvas, button);
    else
        raisedBox(canvas, button);
    triangle(canvas, button, pointsUp, pressed);
}

void shaft(const BarCanvas& canvas, const ScrollBarGeometry& geometry, const ScrollBarLook& look) {
    const RECT shaft = geometry.shaft();
    if (IsEmpty(shaft))
        return;
    // Only the sides get a line, since the outlines of the arrow buttons close the shaft at top
    // and bottom.
    canvas.column(shaft.left, shaft.top, shaft.bottom, kScrollOutline);
    canvas.column(shaft.right - 1, shaft.top, shaft.bottom, kScrollOutline);
    const RECT inside{shaft.left + 1, shaft.top, shaft.right - 1, shaft.bottom};
    canvas.fill(inside, kScrollShaft);
    // The darkened part ends at the thumb as drawn, and the intersection keeps it off the black
    // side lines.
    if (look.pressed == ScrollBarZone::PageUp || look.pressed == ScrollBarZone::PageDown)
        canvas.fill(Intersection(inside, geometry.zoneRect(look.pressed, look.thumbTop)),
                    kScrollShaftPressed);
}

} // namespace

void PaintScrollBar(HDC hdc, POINT where, const ScrollBarGeometry& geometry,
                    const ScrollBarLook& look) {
    const std::optional<DrawTarget> target = ResolveTarget(hdc);
    if (!target)
        return;
    const BarCanvas canvas(*target, where);
    arrowButton(canvas, geometry.upArrow(), true, look.pressed == ScrollBarZone::LineUp);
    arrowButton(canvas, geometry.downArrow(), false, look.pressed == ScrollBarZone::LineDown);
    // The shaft and arrows come before the thumb, which overlaps each arrow's outline by one row
    // at the ends of its travel. With 17-pixel arrows the top thumb starts at row 16, the upper
    // arrow's last row.
    shaft(canvas, geometry, look);
    if (geometry.hasThumb())
        raisedBox(canvas, geometry.thumbAt(look.thumbTop));
}

} // namespace platform
