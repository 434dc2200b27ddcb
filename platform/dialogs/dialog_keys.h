// The keys the dialog manager takes before they reach the focused control: Tab and Shift-Tab,
// Enter, Escape and the mnemonics. A control keeps a key from it through WM_GETDLGCODE.
#pragma once

#include "core/winmessages.h"

namespace platform {

// True when the message was a key of the dialog's that the dialog manager has dealt with; the
// modal loop then neither translates nor dispatches it.
bool HandleDialogKey(HWND dialog, const MSG& msg);

// Chooses the control whose label marks `letter` with '&' (compared without regard to case),
// looking from the control after the focus on and wrapping around: a static's moves the focus
// to the next tab stop after it, a button's clicks it. False when no shown, enabled control
// has that mnemonic.
bool ChooseByMnemonic(HWND dialog, char letter);

} // namespace platform
