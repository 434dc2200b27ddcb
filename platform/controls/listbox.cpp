// The list box's messages: the program's LB_ messages, focus, size, scrolling, and the user's
// keys and mouse (listbox_input.cpp).
#include "controls/listbox.h"
#include "controls/state_dispatch.h"
#include "core/window.h"

#include "controls/listbox_input.h"
#include "controls/listbox_state.h"
#include "controls/wincontrols.h"
#include "core/pointer_param.h"
#include "core/winmessages.h"
#include "nonclient/winscroll.h"
#include "paint/winpaint.h"

#include <cstring>

namespace platform {

namespace {

// Indexes come in the 16 bits of wParam; -1 is 0xFFFF.
int indexParam(WPARAM wParam) {
    // Only the low 16 bits count, read as signed: 0xFFFF gives -1, and 40000 gives -25536, which
    // is no item's index.
    return static_cast<short>(wParam);
}

std::string textParam(LPARAM lParam) {
    // A null pointer stands for the empty string, since building a std::string from null would be
    // undefined.
    const char* text = ParamPointer<const char>(lParam);
    return text ? text : "";
}

// The common end of LB_ADDSTRING and LB_INSERTSTRING: a refused item skips the refresh and answers
// LB_ERR, otherwise the caller learns the index the item landed on.
LRESULT added(HWND hwnd, ListBoxState& state, int index) {
    if (index == ListBoxItems::kNone)
        return LB_ERR;
    Refresh(hwnd, state);
    return index;
}

LRESULT deleteItem(HWND hwnd, ListBoxState& state, WPARAM wParam) {
    if (!state.items.remove(indexParam(wParam)))
        return LB_ERR;
    Refresh(hwnd, state);
    // The answer is the number of items left, not an index: deleting one of five returns 4.
    return state.items.count();
}

LRESULT setSelection(HWND hwnd, ListBoxState& state, WPARAM wParam) {
    const int index = indexParam(wParam);
    // An index that names no item, -1 included, clears the selection instead of leaving the old
    // one.
    if (!state.items.select(state.items.valid(index) ? index : ListBoxItems::kNone))
        return LB_ERR;
    ShowItem(hwnd, state, index);
    // Clearing answers LB_ERR even though it worked: wParam 0xFFFF becomes -1, the selection goes,
    // and the program still gets LB_ERR, as in Windows.
    return state.items.valid(index) ? index : LB_ERR;
}

// LB_GETTEXT trusts the buffer to hold the whole item, as Windows does: LB_GETTEXTLEN tells the
// size it needs.
LRESULT copyItem(const ListBoxState& state, WPARAM wParam, LPARAM lParam) {
    const int index = indexParam(wParam);
    char* out = ParamPointer<char>(lParam);
    if (!state.items.valid(index) || out == nullptr)
        return LB_ERR;
    const std::string_view item = state.items.at(index);
    std::memcpy(out, item.data(), item.size());
    // A string_view carries no terminator, so it is added here and left out of the result: "abc"
    // writes four bytes and returns 3.
    out[item.size()] = '\0';
    return static_cast<LRESULT>(item.size());
}

LRESULT itemLength(const ListBoxState& state, WPARAM wParam) {
    const int index = indexParam(wParam);
    return state.items.valid(index) ? static_cast<LRESULT>(state.items.at(index).size()) : LB_ERR;
}

LRESULT setTop(HWND hwnd, ListBoxState& state, WPARAM wParam) {
    const int index = indexParam(wParam);
    if (!state.items.valid(index))
        return LB_ERR;
    state.items.setTop(index, FullRows(hwnd, state));
    Refresh(hwnd, state);
    return 0;
}

// The scroll bar's commands, and anyone else's WM_VSCROLL.
void scroll(HWND hwnd, ListBoxState& state, WPARAM code, LPARAM position) {
    // Targets below may lie outside the list: SB_LINEUP at top 0 asks for -1, and SB_BOTTOM asks
    // for the item count. Nothing is clamped here; the row count goes along to setTop, and the top
    // it settles on is read back afterwards. With 8 full rows and top 10, SB_PAGEDOWN asks for 18.
    const int rows = FullRows(hwnd, state);
    const int top = state.items.top();
    switch (code) {
    case SB_LINEUP:
        state.items.setTop(top - 1, rows);
        break;
    case SB_LINEDOWN:
        state.items.setTop(top + 1, rows);
        break;
    case SB_PAGEUP:
        state.items.setTop(top - rows, rows);
        break;
    case SB_PAGEDOWN:
        state.items.setTop(top + rows, rows);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        state.items.setTop(static_cast<int>(position), rows);
        break;
    case SB_TOP:
        state.items.setTop(0, rows);
        break;
    case SB_BOTTOM:
        state.items.setTop(state.items.count(), rows);
        break;
    default:
        return;
    }
    // A command that left the top where it was costs no refresh.
    if (state.items.top() != top)
        Refresh(hwnd, state);
}

void focusChanged(HWND hwnd, ListBoxState& state, bool focused) {
    state.focused = focused;
    // Bytes of a character begun before the focus moved must not join those typed after it.
    state.typing.reset();
    // Losing the focus in the middle of a drag ends the tracking and gives back the capture;
    // otherwise later mouse moves would go on selecting.
    if (!focused)
        ListBoxRelease(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Comes last because the parent may run any code in answer; `state` is not touched after it.
    NotifyParent(hwnd, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT create(HWND hwnd, LPARAM lParam) {
    const CREATESTRUCT* create = CreateStructOf(lParam);
    // WM_CREATE answered with -1 makes the window's creation fail, so no list box exists without
    // its state.
    if (create == nullptr)
        return -1;
    auto state = std::make_unique<ListBoxState>(static_cast<DWORD>(create->style));
    return SetWindowData(hwnd, std::move(state)) ? 0 : -1;
}

LRESULT programMessage(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        return added(hwnd, state, state.items.add(textParam(lParam)));
    case LB_INSERTSTRING:
        return added(hwnd, state, state.items.insert(indexParam(wParam), textParam(lParam)));
    case LB_DELETESTRING:
        return deleteItem(hwnd, state, wParam);
    case LB_RESETCONTENT:
        state.items.clear();
        Refresh(hwnd, state);
        return 0;
    case LB_GETCOUNT:
        return state.items.count();
    case LB_SETCURSEL:
        return setSelection(hwnd, state, wParam);
    case LB_GETCURSEL:
        // No selection is reported as LB_ERR, whatever value kNone has.
        return state.items.selection() == ListBoxItems::kNone ? LB_ERR : state.items.selection();
    case LB_GETTEXT:
        return copyItem(state, wParam, lParam);
    case LB_GETTEXTLEN:
        return itemLength(state, wParam);
    case LB_GETTOPINDEX:
        return state.items.top();
    case LB_SETTOPINDEX:
        return setTop(hwnd, state, wParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT handle(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Refresh(hwnd, state);
        return 0;
    case WM_PAINT:
        PaintListBox(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // the paint covers every pixel
    case WM_VSCROLL:
        scroll(hwnd, state, wParam, lParam);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this keeps the arrow keys and typed characters for the list, where they
        // would otherwise move the focus or pick a mnemonic.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        focusChanged(hwnd, state, message == WM_SETFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        // The result is dropped, so keys the list does not use end here too and never reach
        // DefWindowProc.
        ListBoxKey(hwnd, state, wParam);
        return 0;
    case WM_CHAR:
        ListBoxCharacter(hwnd, state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        // Gets no `state`: taking the focus can run other code, so the press looks the state up
        // again afterwards.
        ListBoxPress(hwnd, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        ListBoxDoubleClick(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        ListBoxDrag(hwnd, state, lParam);
        return 0;
    case WM_LBUTTONUP:
        ListBoxRelease(hwnd, state);
        return 0;
    default:
        return programMessage(hwnd, state, message, wParam, lParam);
    }
}

} // namespace

LRESULT ListBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchWithState<ListBoxState>(hwnd, message, wParam, lParam, create, handle);
}

// Takes a full int, so item 40000 can be reached, and returns a copy that outlives later changes
// to the list.
std::optional<std::string> ListBoxItemText(HWND hwnd, int index) {
    const ListBoxState* state = ListBoxStateOf(hwnd);
    if (state == nullptr || !state->items.valid(index))
        return std::nullopt;
    return std::string(state->items.at(index));
}

bool RegisterListBoxClass() {
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and the parent
    // would never get LBN_DBLCLK.
    return RegisterControlClass(kListBoxClassName, ListBoxProcedure, CS_DBLCLKS);
}

} // namespace platform
