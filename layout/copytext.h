// Copy: the marked characters onto the clipboard (and the primary selection) as UTF-8. They are
// the file's characters decoded from GB2312, not the full-width forms the viewer draws, so ASCII
// stays ASCII; each CR pair is a line end ("\n"), whatever its second byte; a character that is
// no GB2312 character, or a NUL (which would end the text), is U+FFFD.
#pragma once

#include "platform/win.h"

#include <cstdint>

// More than this is refused with the beep.
constexpr std::int32_t cbMostCopied = 64 << 20;

// Nothing marked, nothing copied.
void CopyMarkedText(HWND hwnd);
