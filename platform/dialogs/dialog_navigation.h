// Moving the focus among a dialog's controls, in template order, which is the tab order.
#pragma once

#include "base/wintypes.h"

namespace platform {

// A control the Tab key stops at: WS_TABSTOP, shown and enabled.
bool IsTabStop(HWND control);
// Null when the dialog has none.
HWND FirstTabStop(HWND dialog);
// The tab stop after `from` (before it when `backwards`), wrapping around; the first (last) one
// when `from` is not a control of the dialog. Null when the dialog has none.
HWND NextTabStop(HWND dialog, HWND from, bool backwards);
// The dialog's control that is `hwnd` or holds it; null when there is none.
HWND ControlHolding(HWND dialog, HWND hwnd);
// An edit that the focus comes to this way has all its text selected, so that typing replaces
// it, as with Windows.
void FocusControl(HWND control);

} // namespace platform
