// The modal dialog of DialogBox, for a template the caller already has (as DialogBoxIndirect is
// to DialogBox in Windows).
#pragma once

#include "dialogs/windialogs.h"
#include "resources/templates.h"

namespace platform {

// As DialogBox: the EndDialog value, or -1 when the dialog or one of its controls cannot be made.
int RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC procedure);

} // namespace platform
