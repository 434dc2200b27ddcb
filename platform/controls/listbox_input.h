// What the user does to a list box with the keyboard and the mouse. Each of these may tell the
// parent, which may change or destroy the list box before it returns.
#pragma once

#include "controls/listbox_state.h"

namespace platform {

// Up, Down, Page Up, Page Down, Home and End; false for any other key.
bool ListBoxKey(HWND hwnd, ListBoxState& state, WPARAM key);
// A typed character selects the next item that starts with it.
void ListBoxCharacter(HWND hwnd, ListBoxState& state, WPARAM code);

void ListBoxPress(HWND hwnd, LPARAM point);
void ListBoxDoubleClick(HWND hwnd, LPARAM point);
void ListBoxDrag(HWND hwnd, ListBoxState& state, LPARAM point);
void ListBoxRelease(HWND hwnd, ListBoxState& state);

} // namespace platform
