// The LISTBOX control class of the layer: a single-selection list of names (bytes, UTF-8 for
// names), unsorted unless LBS_SORT, with its own vertical scroll bar under WS_VSCROLL and
// LBN_SELCHANGE and LBN_DBLCLK to the parent under LBS_NOTIFY.
#pragma once

#include "platform/winwindows.h"

namespace platform {

// Matched without regard to case, as every class name.
inline constexpr char kListBoxClassName[] = "LISTBOX";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterListBoxClass();

LRESULT ListBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
