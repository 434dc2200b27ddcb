/*
 * Decides which push button looks like the default one and what pressing the default does. Both
 * ask the controls and the dialog by message, and both let a focused push button go before the
 * dialog's default id.
 */
#include "dialogs/dialog_buttons.h"

#include "controls/wincontrols.h"
#include "core/window.h"
#include "dialogs/dialog_navigation.h"
#include "dialogs/dialog_state.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <vector>

namespace platform {

namespace {

LRESULT dialogCode(HWND control) {
    return SendMessage(control, WM_GETDLGCODE, 0, 0);
}

bool looksDefault(HWND control) {
    return (dialogCode(control) & DLGC_DEFPUSHBUTTON) != 0;
}

// The id of the dialog's default push button, or 0.
int defaultIdOf(HWND dialog) {
    const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The id is sign-extended from 16 bits: a low word of 0xFFFF gives -1.
    return HIWORD(answer) == DC_HASDEFID ? static_cast<short>(LOWORD(answer)) : 0;
}

} // namespace

bool IsPushButton(HWND control) {
    return IsWindow(control) &&
           (dialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void UpdateDefaultButtonLook(HWND dialog) {
    DialogState* state = DialogStateOf(dialog);
    const Window* window = WindowOf(dialog);
    if (state == nullptr || window == nullptr)
        return;
    const HWND focus = GetFocus();
    // The modal loop calls this after each message it handles, so the controls are asked again
    // only when the focus has moved or the look was marked stale.
    if (!state->lookStale && state->lookFocus == focus)
        return;
    state->lookFocus = focus;
    state->lookStale = false;
    const HWND focusedControl = ControlHolding(dialog, focus);
    const bool buttonFocused = focusedControl == focus && IsPushButton(focus);
    const int defaultId = defaultIdOf(dialog);
    // Walks a copy, since the messages sent inside the loop could change the list of children.
    for (const HWND control : std::vector<HWND>(window->children)) {
        if (!IsPushButton(control))
            continue;
        const bool wanted = buttonFocused ? control == focus : GetDlgCtrlID(control) == defaultId;
        if (wanted != looksDefault(control))
            SendMessage(control, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void PressDefaultButton(HWND dialog) {
    const HWND focus = GetFocus();
    if (ControlHolding(dialog, focus) == focus && IsPushButton(focus))
        return SendDialogCommand(dialog, GetDlgCtrlID(focus), focus);
    const int defaultId = defaultIdOf(dialog);
    const int id = defaultId != 0 ? defaultId : IDOK;
    const HWND button = GetDlgItem(dialog, id);
    // A disabled or hidden button swallows the press, but an id with no control still sends its
    // command, with a null handle.
    if (button && (!IsWindowEnabled(button) || !IsWindowVisible(button)))
        return;
    SendDialogCommand(dialog, id, button);
}

void SendDialogCommand(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(control.value, BN_CLICKED));
}

} // namespace platform
