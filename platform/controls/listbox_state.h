// What a list box keeps with its window, and the pieces of the control that its messages share.
#pragma once

#include "base/wingeometry.h"
#include "base/wintypes.h"
#include "controls/edit_typing.h"
#include "controls/listbox_items.h"
#include "core/window_data.h"

namespace platform {

constexpr int kListItemHeight = 16;
// Between the left edge of an item and its text.
constexpr int kListTextMargin = 2;

struct ListBoxState final : WindowData {
    ListBoxItems items;
    DWORD style = 0;
    bool focused = false;
    bool tracking = false; // the left button went down on the items and is still held
    bool barStale = false; // the scroll bar's range or position changed since it was drawn
    TypedCharacters typing;

    explicit ListBoxState(DWORD windowStyle);
};

ListBoxState* ListBoxStateOf(HWND hwnd);

// With WS_VSCROLL the list box has the window's own vertical bar (SB_VERT), shown only while
// the items do not all fit, as in Windows 3.1; its range runs over the tops the list can have.
bool ScrollBarShown(HWND hwnd);
// Where the items stand in the client area: inside the border, which the scroll bar's own
// outline replaces on the right while the bar shows.
RECT ItemArea(HWND hwnd, const ListBoxState& state);
// The items that show whole; never less than one, so that paging always moves.
int FullRows(HWND hwnd, const ListBoxState& state);
// The item at a height of the client area, which may lie above or below the items that show.
int ItemAtY(HWND hwnd, const ListBoxState& state, int y);
RECT ItemRect(HWND hwnd, const ListBoxState& state, int index);

// After the items or the window's size changed: the top held to the items, the scroll bar
// shown, hidden and moved to match, the whole control drawn again at its next paint.
void Refresh(HWND hwnd, ListBoxState& state);
// Scrolls so that the item shows, and draws the control again.
void ShowItem(HWND hwnd, ListBoxState& state, int index);

// Selects the item (kNone: no item), brings it into view and tells the parent with
// LBN_SELCHANGE (LBS_NOTIFY) when the selection changed or `always`. The state may be gone
// when this returns.
void SelectByUser(HWND hwnd, ListBoxState& state, int index, bool always);
void NotifyParent(HWND hwnd, WORD code);

// The items, and the scroll bar when it is stale.
void PaintListBox(HWND hwnd, ListBoxState& state);

} // namespace platform
