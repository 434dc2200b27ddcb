// Making a dialog window and its controls from a template.
#pragma once

#include "base/wingeometry.h"
#include "dialogs/windialogs.h"
#include "resources/templates.h"

namespace platform {

// Registers the classes a template may name: BUTTON, STATIC, EDIT and LISTBOX, and the dialog's
// own. False when one could not be registered.
bool RegisterDialogClasses();

// Where the dialog's window goes on the screen, frame and caption included: its client area is the
// template's rectangle, in dialog units from the top-left corner of the owner's client area
// (of the screen when there is no owner), moved as little as it takes to lie on the screen.
RECT DialogWindowRect(const DialogTemplate& dialog, HWND owner);

// The dialog, hidden, with its frame, its procedure and its controls in template order; the
// procedure has not had a message yet. Null when the window or one of its controls cannot be
// made.
HWND BuildDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC procedure);

} // namespace platform
