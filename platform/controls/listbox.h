// The LISTBOX control class of the layer: a single-selection list of names (bytes, UTF-8 for
// names), unsorted unless LBS_SORT, with its own vertical scroll bar under WS_VSCROLL and
// LBN_SELCHANGE and LBN_DBLCLK to the parent under LBS_NOTIFY.
#pragma once

#include "core/winwindows.h"

#include <optional>
#include <string>

namespace platform {

// Matched without regard to case, as every class name.
inline constexpr char kListBoxClassName[] = "LISTBOX";

// Registers the class with the running layer unless it is there already; false when neither.
bool RegisterListBoxClass();

LRESULT ListBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The text of the item at `index`, wherever it stands: the index of LB_GETTEXT, 16 bits like
// every wParam, reaches only the first 32768 items, and a directory can list many more.
// Nothing when the window is no list box or has no such item.
std::optional<std::string> ListBoxItemText(HWND hwnd, int index);

} // namespace platform
