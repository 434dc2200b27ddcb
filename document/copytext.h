// The text Copy puts on the clipboard: characters of a file as UTF-8, whatever the file's
// reading. They are the file's characters (a GB2312 file's decoded), not the
// full-width forms the viewer draws, so ASCII stays ASCII; each line end is "\n", whatever its
// bytes; a byte that is no character, or a NUL (which would end the text), is U+FFFD.
#pragma once

#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <cstdint>

// More than this is refused with a message box that says so.
constexpr std::int32_t cbMostCopied = 64 << 20;

// What a copy came to.
enum COPYEND { COPY_DONE, COPY_STOPPED, COPY_FAILED };

// Asked after each piece of the file a copy reads: TRUE stops it.
using COPYSTOPPROC = BOOL (*)(void);

// The characters of hFile, read in nReading, that begin at fpFrom up to, not including, fpTo,
// into a new block of GlobalAlloc at *lphText, ended by a NUL, when the copy is done; null when
// it is stopped or fails (no memory).
COPYEND CopiedText(HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom, std::int32_t fpTo,
                   COPYSTOPPROC lpfnStop, HGLOBAL* lphText);
