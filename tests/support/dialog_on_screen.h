// A dialog of the program's templates as a real screen shows it, for tests that know it only from
// outside: the size of its native window, by which it is told among the shown windows, and where
// each of its controls lies.
#pragma once

#include "tests/platform/sdl/x_display.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using x_display::ShownWindow;

struct ScreenPoint {
    int x = 0, y = 0;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;

    ScreenPoint centre() const { return {x + width / 2, y + height / 2}; }
};

class DialogOnScreen {
  public:
    // The dialog of that template in the program's resources; a missing template is a broken
    // build, so it ends the test run.
    static DialogOnScreen of(const std::string& templateName);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isShownAs(const ShownWindow& window) const {
        return window.width == width_ && window.height == height_;
    }
    // The first shown window that is this dialog.
    std::optional<ShownWindow> among(const std::vector<ShownWindow>& windows) const;

    // Where the control of that id lies on the screen, for the dialog shown as `window`.
    ScreenRect control(const ShownWindow& window, int id) const;
    // The middle of a row of the list box of that id, the first row 0.
    ScreenPoint listRow(const ShownWindow& window, int id, int row) const;
    // Whether that list box shows `rows` items: the last of them holds something, the row
    // after it nothing.
    bool listShows(const x_display::Screenshot& shot, const ShownWindow& window, int id,
                   int rows) const;

  private:
    struct Control {
        int id = 0;
        ScreenRect inClient;
    };

    int width_ = 0, height_ = 0;
    int frame_ = 0;
    std::vector<Control> controls_;
};

} // namespace testing_support
