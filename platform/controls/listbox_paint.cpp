// The look of Windows 3.1's list box: items in black on white in a one-pixel black border, the
// selected one navy with white text, and a dotted frame around the item with the caret while
// the control has the focus.
#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "controls/listbox_state.h"
#include "core/winwindows.h"
#include "nonclient/nonclient.h"
#include "nonclient/scrollbar_part.h"
#include "paint/winpaint.h"

#include <algorithm>

namespace platform {

namespace {

void paintBorder(const ControlCanvas& canvas, const RECT& client, const RECT& area) {
    canvas.fill({0, 0, client.right, area.top}, kControlText);
    canvas.fill({0, area.bottom, client.right, client.bottom}, kControlText);
    canvas.fill({0, area.top, area.left, area.bottom}, kControlText);
    canvas.fill({area.right, area.top, client.right, area.bottom}, kControlText);
}

void paintItem(const ControlCanvas& canvas, const ListBoxState& state, int index, const RECT& row,
               const RECT& area, bool enabled) {
    const bool selected = index == state.items.selection();
    const RECT visible = Intersection(row, area);
    canvas.fill(visible, selected ? kHighlight : kControlBackground);
    const std::uint32_t ink = selected ? kHighlightText : enabled ? kControlText : kGrayText;
    canvas.name(row.left + kListTextMargin, row.top, state.items.at(index), ink, visible);
}

// The item that the keyboard moves from: the selected one, or the first.
int caretItem(const ListBoxState& state) {
    return state.items.selection() != ListBoxItems::kNone ? state.items.selection() : 0;
}

} // namespace

void PaintListBox(HWND hwnd, ListBoxState& state) {
    if (state.barStale) {
        state.barStale = false;
        if (ScrollBarPart* bar = VerticalBarOf(hwnd, false))
            RedrawPart(hwnd, bar);
    }
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT area = ItemArea(hwnd, state);
    const ControlCanvas canvas(hdc);
    paintBorder(canvas, client, area);
    canvas.fill(area, kControlBackground);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const int last =
        std::min(state.items.count(), state.items.top() + HeightOf(area) / kListItemHeight + 1);
    for (int index = state.items.top(); index < last; ++index)
        paintItem(canvas, state, index, ItemRect(hwnd, state, index), area, enabled);
    if (state.focused && state.items.valid(caretItem(state)))
        canvas.focusFrame(Intersection(ItemRect(hwnd, state, caretItem(state)), area));
    EndPaint(hwnd, &ps);
}

} // namespace platform
