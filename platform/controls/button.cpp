// The push button's messages: the mouse and the space bar push it in and let it out, and a push
// that ends inside it is a click. BN_CLICKED goes to the parent last, after the button's own
// state is complete, since the parent may answer by ending the dialog or destroying the button.
#include "controls/button.h"
#include "controls/state_dispatch.h"
#include "core/window.h"

#include "backend/virtualkeys.h"
#include "base/rect_math.h"
#include "controls/button_paint.h"
#include "controls/button_state.h"
#include "controls/wincontrols.h"
#include "core/winmessages.h"
#include "gdi/wingdi.h"
#include "paint/winpaint.h"

namespace platform {

namespace {

// The whole button is repainted, with no background erase: the paint covers every pixel, so
// erasing first would only add flicker.
void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Changes the drawn state alone, and repaints only on a real change, so mouse moves within a
// tracked button cost nothing. It neither clicks nor touches tracking or spaceDown.
void setPushed(HWND hwnd, ButtonState& state, bool pushed) {
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    redraw(hwnd);
}

// The parent's answer may destroy the button and its state with it, so this must be the caller's
// last step. A button without a parent clicks silently.
void notifyClicked(HWND hwnd) {
    if (const HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELONG(hwnd.value, BN_CLICKED));
}

// A check box changes before its parent hears of the click, so the parent reads the new state.
void clicked(HWND hwnd, ButtonState& state) {
    if (state.isCheckBox) {
        state.checked = !state.checked;
        redraw(hwnd);
    }
    notifyClicked(hwnd);
}

// The push in progress comes to nothing: the focus went, or the button was disabled.
void cancelPush(HWND hwnd, ButtonState& state) {
    // The capture is released only if this button still holds it; another window may have taken it
    // since.
    if (state.tracking && GetCapture() == hwnd)
        ReleaseCapture();
    state.tracking = false;
    state.spaceDown = false;
    // The look falls back to what BM_SETSTATE last asked for, which need not be "out".
    setPushed(hwnd, state, state.heldPushed);
}

// The coordinates are signed, since a captured mouse may be left of or above the button: x = -5
// arrives as 0xFFFB and the cast to short makes it -5 again. The right and bottom edges are
// outside, so in a button 80 wide x = 79 counts and x = 80 does not.
bool inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return Contains(client,
                    POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
}

// Takes no state from its caller, because SetFocus sends messages whose handlers may destroy or
// disable the button. The state is looked up only afterwards, and the press is dropped if either
// happened.
void onButtonDown(HWND hwnd) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    ButtonState* state = ButtonStateOf(hwnd); // the focus change may have run anything
    if (state == nullptr || !IsWindowEnabled(hwnd))
        return;
    state->tracking = true;
    // With the capture the button hears of moves and of the release outside it too, which is what
    // lets a push be abandoned.
    SetCapture(hwnd);
    setPushed(hwnd, *state, true);
}

// Ends the push before reporting it. Tracking is cleared ahead of the release of the capture, so
// that a mouse move handled from then on no longer changes the look. A release outside lets the
// button out without a click.
void onButtonUp(HWND hwnd, ButtonState& state, LPARAM lParam) {
    if (!state.tracking)
        return;
    const bool wasInside = inside(hwnd, lParam);
    state.tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    setPushed(hwnd, state, state.heldPushed);
    if (wasInside)
        clicked(hwnd, state);
}

// The space bar pushes on its way down and clicks on its way up. Repeated key-downs find spaceDown
// set and do nothing, as does a space pressed during a mouse push. A key-up without its key-down,
// such as after cancelPush, is no click.
void onKey(HWND hwnd, ButtonState& state, bool down) {
    if (down) {
        if (state.tracking || state.spaceDown)
            return;
        state.spaceDown = true;
        setPushed(hwnd, state, true);
        return;
    }
    if (!state.spaceDown)
        return;
    state.spaceDown = false;
    setPushed(hwnd, state, state.heldPushed);
    clicked(hwnd, state);
}

void paint(HWND hwnd, const ButtonState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    const Window* window = WindowOf(hwnd);
    if (state.isCheckBox) {
        CheckBoxLook look;
        // The label only refers to the window's text, so the look must not outlive this paint.
        look.label = window ? std::string_view(window->text) : std::string_view();
        look.checked = state.checked;
        look.pushed = state.pushed;
        look.focused = state.focused;
        look.enabled = IsWindowEnabled(hwnd) != FALSE;
        PaintCheckBox(hdc, WidthOf(client), HeightOf(client), look);
        EndPaint(hwnd, &ps);
        return;
    }
    PushButtonLook look;
    look.label = window ? std::string_view(window->text) : std::string_view();
    // A push button with the focus is drawn as the default one even when isDefault is not set.
    look.isDefault = state.isDefault || state.focused;
    look.pushed = state.pushed;
    look.focused = state.focused;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    PaintPushButton(hdc, WidthOf(client), HeightOf(client), look);
    EndPaint(hwnd, &ps);
}

LRESULT create(HWND hwnd, LPARAM lParam) {
    const CREATESTRUCT* create = CreateStructOf(lParam);
    if (create == nullptr)
        return -1;
    auto state = std::make_unique<ButtonState>();
    // The button kind is a value within the type bits, not a flag, so it is masked out and
    // compared whole. Any kind other than these two behaves as a plain push button.
    const DWORD kind = static_cast<DWORD>(create->style) & BS_TYPEMASK;
    state->isDefault = kind == BS_DEFPUSHBUTTON;
    state->isCheckBox = kind == BS_AUTOCHECKBOX;
    // The window takes over the state; -1 makes the creation of the window fail.
    return SetWindowData(hwnd, std::move(state)) ? 0 : -1;
}

LRESULT handle(HWND hwnd, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        paint(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // the paint covers every pixel
    case WM_GETDLGCODE:
        // A check box reports neither push button code, so the dialog manager does not take it for
        // a candidate for the default look.
        if (state.isCheckBox)
            return DLGC_BUTTON;
        return DLGC_BUTTON | (state.isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state.focused = message == WM_SETFOCUS;
        if (!state.focused)
            cancelPush(hwnd, state);
        redraw(hwnd);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            cancelPush(hwnd, state);
        redraw(hwnd);
        return 0;
    case WM_SETTEXT: {
        // The text is stored by the default procedure first; the repaint then reads it from the
        // window.
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        redraw(hwnd);
        return result;
    }
    case WM_LBUTTONDOWN:
    // The second press of a double-click is a press like any other, so two quick clicks toggle a
    // check box twice.
    case WM_LBUTTONDBLCLK:
        onButtonDown(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        // While the left button is held the look follows the mouse, out when it leaves and in
        // again when it returns.
        if (state.tracking)
            setPushed(hwnd, state, inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(hwnd, state, lParam);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            onKey(hwnd, state, message == WM_KEYDOWN);
        return 0;
    case BM_GETSTATE:
        return (state.checked ? BST_CHECKED : 0) | (state.pushed ? BST_PUSHED : 0) |
               (state.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // The wish is remembered even during a push, but shown only when the push is over, so it
        // does not disturb what the user is doing.
        state.heldPushed = wParam != 0;
        if (!state.tracking && !state.spaceDown)
            setPushed(hwnd, state, state.heldPushed);
        return 0;
    case BM_GETCHECK:
        return state.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Setting the check from the program sends no BN_CLICKED. Any value but BST_CHECKED clears
        // it, and push buttons ignore the message.
        if (state.isCheckBox && state.checked != (wParam == BST_CHECKED)) {
            state.checked = wParam == BST_CHECKED;
            redraw(hwnd);
        }
        return 0;
    case BM_SETSTYLE:
        if (state.isCheckBox)
            return 0; // the dialog manager moves the default look among push buttons alone
        state.isDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        // lParam says whether the sender wants the new look drawn now.
        if (lParam)
            redraw(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchWithState<ButtonState>(hwnd, message, wParam, lParam, create, handle);
}

bool RegisterButtonClass() {
    return RegisterControlClass(kButtonClassName, ButtonProcedure);
}

} // namespace platform
