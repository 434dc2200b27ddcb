// Where a single-line edit's text stands in its window: inside the border and a margin, one
// line high, moved left by the horizontal scroll that keeps the caret in sight.
#pragma once

#include "base/wingeometry.h"

#include <cstddef>
#include <string_view>

namespace platform {

class EditView {
  public:
    // Between the border and the text, on the left and on the right.
    static constexpr int kMargin = 2;

    void resize(int width, int height, bool border);

    // Where text is drawn; nothing outside it is.
    RECT textArea() const { return area_; }
    // The top of the text line, which stands in the middle of the window's height.
    int lineTop() const { return lineTop_; }
    int lineHeight() const;
    int scroll() const { return scroll_; }
    void scrollHome() { scroll_ = 0; }

    // The x, in the window, of the place between two characters at `position`.
    int xOf(std::string_view text, std::size_t position) const;
    // The place between two characters nearest to x.
    std::size_t positionAt(std::string_view text, int x) const;
    // Whether the whole text fits into the text area unscrolled.
    bool fits(std::string_view text) const;

    // Scrolls, when the caret has left the text area, far enough to bring it a quarter of the
    // area's width back inside, so that typing on does not scroll at every character.
    void keepInSight(std::string_view text, std::size_t caret);

  private:
    RECT area_{};
    int lineTop_ = 0;
    int scroll_ = 0;
};

} // namespace platform
