// The window class of every dialog. Its procedure hands each message to the program's dialog
// procedure first and does the dialog manager's own handling only when that gives FALSE.
#pragma once

#include "core/winwindows.h"

namespace platform {

inline constexpr char kDialogClassName[] = "#dialog";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterDialogClass();

LRESULT DialogWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
