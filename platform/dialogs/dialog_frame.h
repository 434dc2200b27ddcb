// The frame the layer draws around a dialog, inside its native window (a dialog's native window
// is borderless): WS_BORDER is a one-pixel black line, WS_DLGFRAME Windows 3.1's thick double
// frame. With both (WS_CAPTION) the thick frame holds a caption bar at its top: the window's text,
// white on navy, as a message box has it. The user cannot move a dialog by any of them.
#pragma once

#include "base/wintypes.h"

#include <cstdint>
#include <vector>

namespace platform {

// The frame's lines from the outside in, one colour (0x00RRGGBB) per pixel of thickness; empty
// for a style without a frame.
std::vector<std::uint32_t> DialogFrameBands(DWORD style);
int DialogFrameThickness(DWORD style);
// The caption bar's height inside the frame, its line below included; 0 for a style without one.
int DialogCaptionHeight(DWORD style);

// Gives the window its frame as four non-client parts, and its caption bar as a fifth, so that
// its client area lies inside them; nothing for a style without a frame. The caller lays the window
// out again.
void AttachDialogFrame(HWND dialog, DWORD style);

} // namespace platform
