#include "controls/listbox_input.h"

#include "backend/virtualkeys.h"
#include "controls/wincontrols.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <algorithm>

namespace platform {

namespace {

int pointY(LPARAM point) {
    return static_cast<short>(HIWORD(point));
}

// Where a key moves the selection from `current`; kNone, which is -1, stands just before the
// first item.
int keyTarget(WPARAM key, int current, int count, int rows) {
    const int page = std::max(rows - 1, 1);
    switch (key) {
    case VK_UP:
        return current == ListBoxItems::kNone ? 0 : current - 1;
    case VK_DOWN:
        return current + 1;
    case VK_PRIOR:
        return current - page;
    case VK_NEXT:
        return current + page;
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return ListBoxItems::kNone;
    }
}

bool movesSelection(WPARAM key) {
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
           key == VK_END;
}

// The item under the pointer, held to the items there are.
int itemUnder(HWND hwnd, const ListBoxState& state, LPARAM point) {
    return std::clamp(ItemAtY(hwnd, state, pointY(point)), 0, state.items.count() - 1);
}

} // namespace

bool ListBoxKey(HWND hwnd, ListBoxState& state, WPARAM key) {
    if (!movesSelection(key))
        return false;
    const int count = state.items.count();
    if (count == 0)
        return true;
    const int target = keyTarget(key, state.items.selection(), count, FullRows(hwnd, state));
    SelectByUser(hwnd, state, std::clamp(target, 0, count - 1), false);
    return true;
}

void ListBoxCharacter(HWND hwnd, ListBoxState& state, WPARAM code) {
    if (code < 0x20 || code > 0xFF)
        return;
    const auto character = state.typing.take(static_cast<unsigned char>(code));
    if (!character)
        return;
    const int found = state.items.nextStartingWith(state.items.selection(), *character);
    if (found != ListBoxItems::kNone)
        SelectByUser(hwnd, state, found, false);
}

// A press on the items selects the one under it and tells the parent even when it was the
// selected one already, so that the parent can show it again.
void ListBoxPress(HWND hwnd, LPARAM point) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    ListBoxState* state = ListBoxStateOf(hwnd); // the focus change may have run anything
    if (state == nullptr || state->items.count() == 0)
        return;
    const int index = ItemAtY(hwnd, *state, pointY(point));
    if (!state->items.valid(index))
        return;
    state->tracking = true;
    SetCapture(hwnd);
    SelectByUser(hwnd, *state, index, true);
}

void ListBoxDoubleClick(HWND hwnd, LPARAM point) {
    ListBoxState* state = ListBoxStateOf(hwnd);
    if (state == nullptr)
        return;
    const int index = ItemAtY(hwnd, *state, pointY(point));
    if (!state->items.valid(index))
        return;
    SelectByUser(hwnd, *state, index, false);
    if ((state = ListBoxStateOf(hwnd)) != nullptr && state->items.selection() == index &&
        (state->style & LBS_NOTIFY))
        NotifyParent(hwnd, LBN_DBLCLK);
}

// The selection follows the pointer while the button is held; beyond the items it scrolls on.
void ListBoxDrag(HWND hwnd, ListBoxState& state, LPARAM point) {
    if (!state.tracking || state.items.count() == 0)
        return;
    const int index = itemUnder(hwnd, state, point);
    if (index != state.items.selection())
        SelectByUser(hwnd, state, index, false);
}

void ListBoxRelease(HWND hwnd, ListBoxState& state) {
    if (!state.tracking)
        return;
    state.tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

} // namespace platform
