// Copy: characters of a file onto the clipboard (and the primary selection) as UTF-8, whatever
// the file's reading. They are the file's characters (a GB2312 file's decoded), not the
// full-width forms the viewer draws, so ASCII stays ASCII; each line end is "\n", whatever its
// bytes; a byte that is no character, or a NUL (which would end the text), is U+FFFD.
#pragma once

#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <cstdint>

// More than this is refused with a message box that says so.
constexpr std::int32_t cbMostCopied = 64 << 20;

// The characters of hFile, read in nReading, that begin at fpFrom up to, not including, fpTo; none
// when they are equal, and nothing copied. The wait cursor shows while the file is read; Escape
// pressed meanwhile stops it, and the clipboard keeps what it had.
void CopyText(HWND hwnd, HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom,
              std::int32_t fpTo);
