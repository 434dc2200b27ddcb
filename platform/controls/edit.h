// The EDIT control class of the layer: a single line of text (bytes, UTF-8 for names) with a
// caret, a selection, a limit on what the user types or pastes, and EN_CHANGE to the parent on
// every change of its text.
#pragma once

#include "core/winwindows.h"

namespace platform {

// Matched without regard to case, as every class name.
inline constexpr char kEditClassName[] = "EDIT";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterEditClass();

LRESULT EditProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
