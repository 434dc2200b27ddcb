// The modal dialog of DialogBox, for a template the caller already has (as DialogBoxIndirect is
// to DialogBox in Windows).
#pragma once

#include "dialogs/windialogs.h"
#include "resources/templates.h"

namespace platform {

// The top-level window of hwnd (itself for one), which a dialog of hwnd is modal for; none for a
// stale handle.
HWND TopLevelWindowOf(HWND hwnd);

// As DialogBox: the EndDialog value, or -1 when the dialog or one of its controls cannot be made.
int RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC procedure);

} // namespace platform
