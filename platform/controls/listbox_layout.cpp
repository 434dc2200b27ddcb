// Where a list box's items stand, and keeping the top, the scroll bar and the picture in step
// with the items.
#include "base/rect_math.h"
#include "controls/listbox_state.h"
#include "controls/wincontrols.h"
#include "core/winmessages.h"
#include "core/winwindows.h"
#include "nonclient/winscroll.h"
#include "paint/winpaint.h"

#include <algorithm>

namespace platform {

ListBoxState::ListBoxState(DWORD windowStyle)
    : items((windowStyle & LBS_SORT) != 0), style(windowStyle) {}

ListBoxState* ListBoxStateOf(HWND hwnd) {
    return GetWindowData<ListBoxState>(hwnd);
}

bool ScrollBarShown(HWND hwnd) {
    int minimum = 0, maximum = 0;
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    return maximum > minimum;
}

RECT ItemArea(HWND hwnd, const ListBoxState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int border = (state.style & WS_BORDER) ? 1 : 0;
    const bool barShown = (state.style & WS_VSCROLL) && ScrollBarShown(hwnd);
    const RECT area{border, border, client.right - (barShown ? 0 : border), client.bottom - border};
    return IsEmpty(area) ? RECT{} : area;
}

int FullRows(HWND hwnd, const ListBoxState& state) {
    return std::max(HeightOf(ItemArea(hwnd, state)) / kListItemHeight, 1);
}

int ItemAtY(HWND hwnd, const ListBoxState& state, int y) {
    const int offset = y - ItemArea(hwnd, state).top;
    // Rounded down, so that a point just above the items names the item above the top.
    const int rows = offset >= 0 ? offset / kListItemHeight : (offset + 1) / kListItemHeight - 1;
    return state.items.top() + rows;
}

RECT ItemRect(HWND hwnd, const ListBoxState& state, int index) {
    const RECT area = ItemArea(hwnd, state);
    const int top = area.top + (index - state.items.top()) * kListItemHeight;
    return {area.left, top, area.right, top + kListItemHeight};
}

void Refresh(HWND hwnd, ListBoxState& state) {
    // Showing or hiding the bar changes the client area only in width, never the rows that
    // fit, so one pass settles both. The WM_SIZE that the bar's coming or going sends from
    // inside SetScrollRange brings the list back here with the range already set, so that
    // nested pass changes nothing.
    // The bar is drawn with the items, once, however many changes come before the paint: a
    // directory listing adds its entries one by one, and drawing the bar after each of a
    // hundred thousand of them took most of the listing's time.
    const int rows = FullRows(hwnd, state);
    state.items.setTop(state.items.top(), rows);
    if (state.style & WS_VSCROLL) {
        SetScrollRange(hwnd, SB_VERT, 0, std::max(state.items.count() - rows, 0), FALSE);
        SetScrollPos(hwnd, SB_VERT, state.items.top(), FALSE);
        state.barStale = true;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ShowItem(HWND hwnd, ListBoxState& state, int index) {
    state.items.bringIntoView(index, FullRows(hwnd, state));
    Refresh(hwnd, state);
}

void NotifyParent(HWND hwnd, WORD code) {
    if (const HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELONG(hwnd.value, code));
}

void SelectByUser(HWND hwnd, ListBoxState& state, int index, bool always) {
    const bool changed = index != state.items.selection();
    if (!state.items.select(index))
        return;
    ShowItem(hwnd, state, index);
    if ((changed || always) && (state.style & LBS_NOTIFY))
        NotifyParent(hwnd, LBN_SELCHANGE);
}

} // namespace platform
