// The BUTTON control class of the layer: push buttons, default push buttons and automatic check
// boxes as Windows 3.1 draws them. A click (press and release inside it) or the space bar while
// it has the focus sends BN_CLICKED to the parent as WM_COMMAND(id, MAKELONG(button,
// BN_CLICKED)); a check box is checked or cleared first.
#pragma once

#include "core/winwindows.h"

namespace platform {

// Matched without regard to case, as every class name.
inline constexpr char kButtonClassName[] = "BUTTON";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterButtonClass();

LRESULT ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
