/*
 * Maps between byte positions in the text and x coordinates in the window. resize sets the text
 * area and the top of the line, and xOf and positionAt then both count from the area's left edge
 * less the scroll. keepInSight changes that scroll by what xOf tells it, so it does nothing until
 * the area has a width.
 */
#include "controls/edit_view.h"

#include "base/rect_math.h"
#include "files/utf8.h"
#include "gdi/name_text.h"

#include <algorithm>

namespace platform {

void EditView::resize(int width, int height, bool border) {
    const int inset = border ? 1 : 0;
    area_ = {inset + kMargin, inset, std::max(width - inset - kMargin, inset + kMargin),
             std::max(height - inset, inset)};
    lineTop_ = (height - lineHeight()) / 2;
}

int EditView::lineHeight() const {
    return UiFont::fromResources().charHeight();
}

int EditView::xOf(std::string_view text, std::size_t position) const {
    const int width = nameWidth(text.substr(0, std::min(position, text.size())));
    return area_.left - scroll_ + width;
}

std::size_t EditView::positionAt(std::string_view text, int x) const {
    int left = area_.left - scroll_;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = utf8::characterLength(text.substr(offset));
        const int width = nameWidth(text.substr(offset, length));
        // The middle of a character divides its two sides: for one 8 wide that starts at 10, x 13
        // gives the place before it and 14 goes on.
        if (x < left + width / 2)
            return offset;
        left += width;
        offset += length;
    }
    return text.size();
}

bool EditView::fits(std::string_view text) const {
    // The caret after the last character needs its pixel too.
    return nameWidth(text) < WidthOf(area_);
}

void EditView::keepInSight(std::string_view text, std::size_t caret) {
    const int width = WidthOf(area_);
    if (width <= 0)
        return;
    // In an area 100 wide, a caret at 110 adds 110 - 100 + 1 + 25 = 36 to the scroll and lands at
    // 74.
    const int caretX = xOf(text, caret) - area_.left; // from the area's left edge
    const int step = width / 4;
    if (caretX < 0)
        scroll_ = std::max(scroll_ + caretX - step, 0);
    else if (caretX >= width)
        scroll_ += caretX - width + 1 + step;
}

} // namespace platform
