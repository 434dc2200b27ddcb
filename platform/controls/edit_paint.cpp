// The look of Windows 3.1's edit control: black text on white in a one-pixel black border, the
// selection navy with white text while the control has the focus, and a one-pixel caret
// bar.
#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "controls/edit_state.h"
#include "core/winwindows.h"
#include "paint/winpaint.h"

#include <algorithm>

namespace platform {

namespace {

// The line's strip between two x positions, within the text area.
RECT lineStrip(const EditView& view, int left, int right) {
    const RECT area = view.textArea();
    const RECT strip{left, view.lineTop(), right, view.lineTop() + view.lineHeight()};
    return Intersection(strip, area);
}

void paintText(const ControlCanvas& canvas, const EditState& state, bool enabled) {
    const EditView& view = state.view;
    const std::string& text = state.text.text();
    const RECT area = view.textArea();
    const int x = view.xOf(text, 0);
    const int y = view.lineTop();
    const std::uint32_t ink = enabled ? kControlText : kGrayText;
    // Windows 3.1 shows the selection only while the control has the focus.
    if (!state.focused || !state.text.hasSelection()) {
        canvas.name(x, y, text, ink, area);
        return;
    }
    const int start = view.xOf(text, state.text.selectionStart());
    const int end = view.xOf(text, state.text.selectionEnd());
    const RECT selected = lineStrip(view, start, end);
    canvas.fill(selected, kHighlight);
    canvas.name(x, y, text, ink, {area.left, area.top, std::max(start, area.left), area.bottom});
    canvas.name(x, y, text, ink, {std::min(end, area.right), area.top, area.right, area.bottom});
    canvas.name(x, y, text, kHighlightText, selected);
}

} // namespace

void PaintEdit(HWND hwnd, const EditState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    const ControlCanvas canvas(hdc);
    canvas.fill(client, kControlBackground);
    if (state.style & WS_BORDER)
        canvas.frame(client, kControlText);
    paintText(canvas, state, IsWindowEnabled(hwnd) != FALSE);
    // Solid rather than inverted, so that it stays whole where it meets a character's ink.
    if (state.focused) {
        const int x = state.view.xOf(state.text.text(), state.text.caret());
        canvas.fill(lineStrip(state.view, x, x + 1), kControlText);
    }
    EndPaint(hwnd, &ps);
}

} // namespace platform
