// The edit control's messages: the program's (text, selection, limit), the keyboard's and the
// mouse's. Every change of the text is told to the parent with EN_CHANGE, after the control's
// own state is complete, since the parent may answer by changing the control again.
#include "controls/edit.h"
#include "controls/state_dispatch.h"

#include "backend/virtualkeys.h"
#include "controls/edit_state.h"
#include "controls/wincontrols.h"
#include "core/layer.h"
#include "core/pointer_param.h"
#include "core/window.h"
#include "core/winmessages.h"
#include "core/winsound.h"
#include "paint/winpaint.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr WPARAM kBackspace = 0x08;
// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet: V is the 22nd,
// 0x16.
constexpr WPARAM kControlV = 0x16;

// Sends WM_COMMAND with the control's id in wParam, its handle in the low word of lParam and the
// code in the high word. The parent may change or destroy the control while it answers, so callers
// leave the state alone afterwards.
void notify(HWND hwnd, WORD code) {
    if (const HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELONG(hwnd.value, code));
}

bool shiftHeld() {
    // GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the
    // value negative.
    return GetKeyState(VK_SHIFT) < 0;
}

// After the caret or the selection moved.
void showMoved(HWND hwnd, EditState& state) {
    // Only a control with ES_AUTOHSCROLL scrolls after its caret; in the others the text is kept
    // from outgrowing the width instead.
    if (state.style & ES_AUTOHSCROLL)
        state.view.keepInSight(state.text.text(), state.text.caret());
    InvalidateRect(hwnd, nullptr, FALSE);
}

// After the text changed; the state may be gone when this returns.
void showChanged(HWND hwnd, EditState& state) {
    showMoved(hwnd, state);
    notify(hwnd, EN_CHANGE);
}

// Used both for text too wide for the control and for text over the limit. The text is unchanged,
// so EN_MAXTEXT goes out in place of EN_CHANGE.
void refuse(HWND hwnd) {
    MessageBeep(0);
    notify(hwnd, EN_MAXTEXT);
}

// Without ES_AUTOHSCROLL the text may not grow wider than the control.
bool wouldOverflow(const EditState& state, std::string_view characters) {
    if (state.style & ES_AUTOHSCROLL)
        return false;
    // The edit is tried on a copy, with the selection replaced as the real one would do it. With
    // "ell" selected in "hello", start is 1 and the length 3, so typing "a" measures "hao"; a full
    // control thus still accepts typing over a selection.
    std::string after = state.text.text();
    const std::size_t start = state.text.selectionStart();
    after.replace(start, state.text.selectionEnd() - start, characters);
    return !state.view.fits(after);
}

void typeCharacter(HWND hwnd, EditState& state, const std::string& character) {
    // The width is tested first, because type() already changes the text when it succeeds.
    if (wouldOverflow(state, character) ||
        state.text.type(character) == EditText::Insertion::Refused)
        return refuse(hwnd);
    showChanged(hwnd, state);
}

void paste(HWND hwnd, EditState& state) {
    Backend* backend = RunningBackend();
    // Without a backend, or when PastableLine leaves nothing, the paste does nothing and a
    // selection stays as it was.
    const std::string line = backend ? PastableLine(backend->clipboardText()) : "";
    if (line.empty())
        return;
    // A paste too wide for the control is refused whole, whereas one that comes back as Cut has
    // still changed the text: it beeps, and the parent gets EN_CHANGE as usual.
    if (wouldOverflow(state, line))
        return refuse(hwnd);
    const auto insertion = state.text.paste(line);
    if (insertion == EditText::Insertion::Refused)
        return refuse(hwnd);
    if (insertion == EditText::Insertion::Cut)
        MessageBeep(0);
    showChanged(hwnd, state);
}

// Typed text comes one byte per message, and typing.take gives a character only once it has one.
// Backspace and Ctrl+V drop whatever it has collected so far, so that a later byte is not joined
// to it.
void onChar(HWND hwnd, EditState& state, WPARAM code) {
    if (code == kBackspace) {
        state.typing.reset();
        // With nothing to erase the parent hears nothing.
        if (state.text.eraseBackward())
            showChanged(hwnd, state);
        return;
    }
    if (code == kControlV) {
        state.typing.reset();
        return paste(hwnd, state);
    }
    // Tab, Enter, Escape and the other control characters are not text.
    if (code < 0x20 || code == 0x7F || code > 0xFF)
        return;
    if (const auto character = state.typing.take(static_cast<unsigned char>(code)))
        typeCharacter(hwnd, state, *character);
}

// The caret keys share the repaint at the end, and with Shift held they extend the selection.
// Delete and Insert return before it: showChanged has already repainted, and the state may be gone
// by then.
void onKeyDown(HWND hwnd, EditState& state, WPARAM key) {
    const bool shift = shiftHeld();
    switch (key) {
    case VK_LEFT:
        state.text.move(EditText::Step::Left, shift);
        break;
    case VK_RIGHT:
        state.text.move(EditText::Step::Right, shift);
        break;
    case VK_HOME:
        state.text.move(EditText::Step::Home, shift);
        break;
    case VK_END:
        state.text.move(EditText::Step::End, shift);
        break;
    case VK_DELETE:
        if (state.text.eraseForward())
            showChanged(hwnd, state);
        return;
    case VK_INSERT:
        // Shift+Insert pastes just as Ctrl+V does in onChar; Insert alone does nothing, as there
        // is no overwrite mode.
        if (shift)
            paste(hwnd, state);
        return;
    default:
        return;
    }
    showMoved(hwnd, state);
}

int pointX(LPARAM lParam) {
    // Signed, as a drag may go past the left edge: 0xFFF6 is -10, not 65526.
    return static_cast<short>(LOWORD(lParam));
}

void onButtonDown(HWND hwnd, WPARAM keys, LPARAM lParam) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    EditState* state = EditStateOf(hwnd); // the focus change may have run anything
    // The press is also dropped when the control did not get the focus or lost it again at once;
    // otherwise a drag would start in a control without the focus.
    if (state == nullptr || GetFocus() != hwnd)
        return;
    const std::size_t position = state->view.positionAt(state->text.text(), pointX(lParam));
    // A click with Shift held extends the selection to the point clicked; a plain click drops it.
    state->text.placeCaret(position, (keys & MK_SHIFT) != 0);
    state->dragging = true;
    SetCapture(hwnd);
    showMoved(hwnd, *state);
}

void onMouseMove(HWND hwnd, EditState& state, LPARAM lParam) {
    if (!state.dragging)
        return;
    const std::size_t position = state.view.positionAt(state.text.text(), pointX(lParam));
    // Moves within the same character position change nothing, so they are not repainted.
    if (position == state.text.caret())
        return;
    state.text.placeCaret(position, true);
    showMoved(hwnd, state);
}

// Called on the release of the button and on the loss of the focus, whichever comes first; the
// second call finds dragging cleared and does nothing.
void endDrag(HWND hwnd, EditState& state) {
    if (!state.dragging)
        return;
    state.dragging = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

void onFocus(HWND hwnd, EditState& state, bool focused) {
    state.focused = focused;
    // A character begun before the focus changed is not completed by bytes typed after it.
    state.typing.reset();
    if (!focused)
        endDrag(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Last, since the parent may destroy the control on hearing of the focus.
    notify(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT setText(HWND hwnd, EditState& state, LPARAM lParam) {
    const char* text = ParamPointer<const char>(lParam);
    // A null pointer empties the control. The parent gets EN_CHANGE for this change too, so a
    // parent that sets the text in answer to EN_CHANGE is called again from within its own call.
    state.text.replaceAll(text ? text : "");
    state.view.scrollHome();
    showChanged(hwnd, state);
    return TRUE;
}

// The room includes the terminating zero, the result does not: with room for 6, at most 5 bytes of
// text are copied. Room 0 must be turned away first, since 0 - 1u would wrap to a huge length.
LRESULT getText(const EditState& state, WPARAM room, LPARAM lParam) {
    char* out = ParamPointer<char>(lParam);
    if (out == nullptr || room == 0)
        return 0;
    const std::size_t length = state.text.prefixWithin(room - 1u);
    std::memcpy(out, state.text.text().data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

// Positions beyond 16 bits stop at the largest value instead of wrapping: 70000 gives 65535, not
// 4464.
WORD asWord(std::size_t value) {
    return static_cast<WORD>(std::min<std::size_t>(value, 0xFFFF));
}

// Windows' EM_SETSEL: a start of -1 takes the selection away, an end past the text selects to
// its end.
void setSelection(HWND hwnd, EditState& state, LPARAM lParam) {
    const WORD start = LOWORD(lParam);
    const WORD end = HIWORD(lParam);
    // -1 in a 16-bit word is 0xFFFF, so it has to be caught before it is taken for a position. A
    // start of 0 with an end of 0xFFFF selects the whole text.
    if (start == 0xFFFF)
        state.text.placeCaret(state.text.caret(), false);
    else
        state.text.select(start, end);
    showMoved(hwnd, state);
}

void setLimit(EditState& state, WPARAM limit) {
    // A limit of 0 means no limit, not that no text is allowed.
    state.text.setLimit(limit == 0 ? std::numeric_limits<std::size_t>::max() : limit);
}

LRESULT create(HWND hwnd, LPARAM lParam) {
    const CREATESTRUCT* create = CreateStructOf(lParam);
    if (create == nullptr)
        return -1;
    auto state = std::make_unique<EditState>();
    // The style is kept from creation, as later messages read ES_AUTOHSCROLL and WS_BORDER from
    // it.
    state->style = static_cast<DWORD>(create->style);
    // The first text is set directly rather than through setText, so the parent gets no EN_CHANGE
    // during creation.
    state->text.replaceAll(create->lpszName ? create->lpszName : "");
    state->view.resize(create->cx, create->cy, (state->style & WS_BORDER) != 0);
    return SetWindowData(hwnd, std::move(state)) ? 0 : -1;
}

void resize(HWND hwnd, EditState& state, LPARAM lParam) {
    state.view.resize(LOWORD(lParam), HIWORD(lParam), (state.style & WS_BORDER) != 0);
    // A narrower control may have left the caret out of sight, so it is brought back as after a
    // move.
    showMoved(hwnd, state);
}

LRESULT handle(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        resize(hwnd, state, lParam);
        return 0;
    case WM_PAINT:
        PaintEdit(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // the paint covers every pixel
    case WM_SETTEXT:
        return setText(hwnd, state, lParam);
    case WM_GETTEXT:
        return getText(state, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state.text.size());
    case EM_GETSEL:
        return MAKELONG(asWord(state.text.selectionStart()), asWord(state.text.selectionEnd()));
    case EM_SETSEL:
        setSelection(hwnd, state, lParam);
        return TRUE;
    case EM_LIMITTEXT:
        setLimit(state, wParam);
        return 0;
    case WM_GETDLGCODE:
        // In a dialog the arrows and characters thus come to the control instead of moving the
        // focus or picking a mnemonic; Tab is not claimed and still leaves it.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(hwnd, state, message == WM_SETFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CHAR:
        onChar(hwnd, state, wParam);
        return 0;
    case WM_KEYDOWN:
        onKeyDown(hwnd, state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        onButtonDown(hwnd, wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        // A double-click selects the whole text, not a word. It starts no drag, so moves before
        // the release leave the selection alone.
        state.text.selectAll();
        showMoved(hwnd, state);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(hwnd, state, lParam);
        return 0;
    case WM_LBUTTONUP:
        endDrag(hwnd, state);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT EditProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchWithState<EditState>(hwnd, message, wParam, lParam, create, handle);
}

bool RegisterEditClass() {
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN and the
    // select-all would not happen.
    return RegisterControlClass(kEditClassName, EditProcedure, CS_DBLCLKS);
}

} // namespace platform
