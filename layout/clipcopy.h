// Copy onto the clipboard (and the primary selection), bound to the window: the wait cursor while
// the file is read, Escape to stop, the refusal of a selection too long.
#pragma once

#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <cstdint>

// The characters of hFile, read in nReading, from fpFrom up to, not including, fpTo, as the
// engine's copy gives them; none when they are equal, and nothing copied. More than cbMostCopied
// is refused with a message box that says so. Escape pressed meanwhile stops it, and the
// clipboard keeps what it had.
void CopyToClipboard(HWND hwnd, HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom,
                     std::int32_t fpTo);
