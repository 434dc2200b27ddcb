/*
 * Works out from a dialog template how large the dialog's window is on the screen and where its
 * controls lie, then uses that to find the window and read or aim at its controls. The template is
 * measured once, in pixels relative to the client; a shown window's position is added at each
 * question.
 */
#include "tests/support/dialog_on_screen.h"

#include "platform/base/metrics.h"
#include "platform/controls/edit_canvas.h"
#include "platform/controls/listbox_state.h"
#include "platform/dialogs/dialog_frame.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/gdi/uifont.h"
#include "platform/resources/resources.h"
#include "platform/resources/templates.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

DialogOnScreen DialogOnScreen::of(const std::string& templateName) {
    const auto dialog = platform::LoadDialogTemplate(kProgramInstance, templateName.c_str());
    if (!dialog) {
        std::fprintf(stderr, "no dialog template %s in the resources\n", templateName.c_str());
        std::abort();
    }
    // Templates are measured in dialog units, which depend on the font, so the program's own font
    // has to be used for the sizes to match.
    const auto units = platform::DialogUnits::of(platform::UiFont::fromResources());
    DialogOnScreen shape;
    shape.frame_ = platform::DialogFrameThickness(dialog->style);
    // The template gives the client's size, and the frame stands on both sides: a client of 200
    // with a frame of 3 makes a window of 206.
    shape.width_ = units.toPixelsX(dialog->cx) + 2 * shape.frame_;
    shape.height_ = units.toPixelsY(dialog->cy) + 2 * shape.frame_;
    for (const auto& item : dialog->items) {
        const RECT place = units.toPixels(item.x, item.y, item.cx, item.cy);
        // A RECT holds edges and a ScreenRect a size, hence the subtractions.
        shape.controls_.push_back(
            {item.id, {place.left, place.top, place.right - place.left, place.bottom - place.top}});
    }
    return shape;
}

std::optional<ShownWindow> DialogOnScreen::among(const std::vector<ShownWindow>& windows) const {
    // A window is told by its size alone, so another window of the same width and height, earlier
    // in the list, would be taken for the dialog.
    for (const ShownWindow& window : windows)
        if (isShownAs(window))
            return window;
    return std::nullopt;
}

ScreenRect DialogOnScreen::control(const ShownWindow& window, int id) const {
    for (const Control& control : controls_)
        if (control.id == id)
            return {window.x + frame_ + control.inClient.x, window.y + frame_ + control.inClient.y,
                    control.inClient.width, control.inClient.height};
    // An id the template does not have gives an empty rectangle at 0, 0, not a failure.
    return {};
}

ScreenPoint DialogOnScreen::listRow(const ShownWindow& window, int id, int row) const {
    // Inside the list's one-pixel border, clear of the text's first letters.
    const ScreenRect list = control(window, id);
    // With a list at y 100 and rows of 16, say, row 2 is aimed at 100 + 1 + 32 + 8 = 141.
    return {list.x + 20,
            list.y + 1 + platform::kListItemHeight * row + platform::kListItemHeight / 2};
}

bool DialogOnScreen::listShows(const x_display::Screenshot& shot, const ShownWindow& window, int id,
                               int rows) const {
    const ScreenRect list = control(window, id);
    // Left of where the list's own scroll bar would stand.
    const int right = list.x + list.width - platform::kScrollBarWidth;
    const auto rowIsEmpty = [&](int row) {
        const int top = list.y + 1 + platform::kListItemHeight * row;
        for (int y = top; y < top + platform::kListItemHeight; ++y)
            for (int x = list.x + 1; x < right; ++x)
                if (shot.at(x, y) != platform::kControlBackground)
                    return false;
        return true;
    };
    // Rows count from 0, so the last of 5 items is row 4 and row 5 must be bare. At least one item
    // is needed, and room for one more row below the last, or the pixels read lie outside the
    // list.
    return !rowIsEmpty(rows - 1) && rowIsEmpty(rows);
}

} // namespace testing_support
