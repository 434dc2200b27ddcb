// The STATIC control class of the layer: a text label (SS_LEFT, and SS_CENTER and SS_RIGHT),
// an icon (SS_ICON: the icon resource its text names, the control sized to the icon) or
// nothing at all (SS_USERITEM: its owner draws into it, and it neither erases nor paints, so
// what the owner drew stays).
#pragma once

#include "core/winwindows.h"

namespace platform {

// Matched without regard to case, as every class name.
inline constexpr char kStaticClassName[] = "STATIC";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterStaticClass();

LRESULT StaticProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
