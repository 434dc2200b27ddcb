// The text lines of a document, counted by its index: where each begins, and which holds a byte.
// Each reads hFile, the file *lpIndex indexes, in nReading, the reading it was indexed in.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <cstdint>

// The text lines of the indexed document: one after each line end, and one more when characters
// follow the last of them.
long long TextLineCount(const DOCINDEX* lpIndex);
// The offset at which text line nTextLine (from 1) begins: after the (nTextLine - 1)-th line end,
// found from the checkpoint before it and a read of at most the bytes to the next. FALSE when
// the document has no such line, or the file no longer holds it.
BOOL FindTextLine(const DOCINDEX* lpIndex, HBOOKFILE hFile, TEXTREADING nReading,
                  long long nTextLine, std::int32_t* lpfpLine);
// The text line (from 1) that holds the byte at fpByte: one more than the line ends before it,
// counted from the checkpoint before it, or from the file's start while no index is there.
long long TextLineOf(const DOCINDEX* lpIndex, HBOOKFILE hFile, TEXTREADING nReading,
                     std::int32_t fpByte);
