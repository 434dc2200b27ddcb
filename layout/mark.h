// The marked text: a match that a search found, or what the reader selected. The paint draws its
// characters white on red, so the window still holds only the two colours.
#pragma once

#include "platform/win.h"

#include <cstdint>

// The characters beginning at fpMarkFrom up to, not including, fpMarkTo; none when they are
// equal.
extern std::int32_t fpMarkFrom;
extern std::int32_t fpMarkTo;

// Nothing marked: a new search, a selection begun, a Close.
void ClearMark();
// Copy: the marked characters of the open document (document/copytext.h); nothing marked, or
// no document open, nothing copied.
void CopyMarkedText(HWND hwnd);
