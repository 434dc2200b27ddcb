/*
 * Gives controls their drawing operations on a DC, which the constructor resolves once into a
 * target that the other methods share. Lines and dots are built from fill and invert, which hand
 * their rectangles to the target. Names are written into the pixel buffer directly, so name does
 * its own shift to buffer coordinates and its own clipping. Without a target every operation does
 * nothing.
 */
#include "controls/edit_canvas.h"

#include "base/rect_math.h"
#include "gdi/name_text.h"

namespace platform {

ControlCanvas::ControlCanvas(HDC hdc) : target_(ResolveTarget(hdc)) {}

void ControlCanvas::fill(const RECT& rect, std::uint32_t pixel) const {
    if (target_ && !IsEmpty(rect))
        target_->fill(rect, pixel);
}

void ControlCanvas::invert(const RECT& rect) const {
    if (target_ && !IsEmpty(rect))
        target_->invert(rect, 0xFFFFFF);
}

void ControlCanvas::frame(const RECT& rect, std::uint32_t pixel) const {
    if (IsEmpty(rect))
        return;
    fill({rect.left, rect.top, rect.right, rect.top + 1}, pixel);
    fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, pixel);
    fill({rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, pixel);
    fill({rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, pixel);
}

void ControlCanvas::focusFrame(const RECT& rect) const {
    if (!target_ || IsEmpty(rect))
        return;
    const auto dot = [this, &rect](int x, int y) {
        // Counting from the rectangle's own corner gives the same dots wherever it lies, so a
        // second call hits the same pixels.
        if (((x - rect.left) + (y - rect.top)) % 2 == 0)
            invert({x, y, x + 1, y + 1});
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        // A dot inverted twice would vanish, so a rectangle one pixel high gets a single row, and
        // the side loop below leaves out the corners.
        if (rect.bottom - 1 > rect.top)
            dot(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.right - 1 > rect.left)
            dot(rect.right - 1, y);
    }
}

void ControlCanvas::name(int x, int y, std::string_view text, std::uint32_t pixel,
                         const RECT& clip) const {
    if (!target_ || text.empty())
        return;
    const UiFont::Target pixels{target_->pixels, target_->width, target_->height, target_->width};
    const RECT wanted = target_->toBuffer(clip);
    const POINT at{x + target_->origin.x, y + target_->origin.y};
    // The clip may be several rectangles; the whole name is drawn once for each, cut to that part,
    // and only the parts touched are marked as drawn.
    for (const RECT& clipRect : target_->clip.rects()) {
        const RECT r = Intersection(wanted, clipRect);
        if (IsEmpty(r))
            continue;
        drawName(pixels, at.x, at.y, text, pixel, PixelRect{r.left, r.top, r.right, r.bottom});
        target_->markDrawn(r);
    }
}

} // namespace platform
