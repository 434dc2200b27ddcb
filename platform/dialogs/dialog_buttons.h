// A dialog's push buttons as the dialog manager sees them: which one looks like the default
// and what Enter presses. As in Windows 3.1, a push button with the focus is the default one
// for as long as it keeps the focus; otherwise the template's default push button is.
#pragma once

#include "base/wintypes.h"

namespace platform {

bool IsPushButton(HWND control);

// Gives the default look (BM_SETSTYLE) to the button that should have it and takes it from the
// others; does nothing while the focus has not moved since the last time.
void UpdateDefaultButtonLook(HWND dialog);

// What Enter does: WM_COMMAND with the id of the focused push button; otherwise with the id of
// the default push button while it is enabled (nothing while it is not), or IDOK when the
// dialog has none.
void PressDefaultButton(HWND dialog);

// WM_COMMAND to the dialog as if the control had been clicked: lParam carries the control and
// BN_CLICKED.
void SendDialogCommand(HWND dialog, int id, HWND control);

} // namespace platform
