// The text lines of the open document, counted by the index: where each begins, and the screen
// line that holds a byte at the current width.
#pragma once

#include "platform/win.h"

#include <cstdint>

// The text lines of the indexed document: one after each line end, and one more when characters
// follow the last of them.
long long TextLineCount();
// The offset at which text line nTextLine (from 1) begins: after the (nTextLine - 1)-th line end,
// found from the checkpoint before it and a read of at most the bytes to the next. FALSE when
// the document has no such line, or the file no longer holds it.
BOOL FindTextLine(long long nTextLine, std::int32_t* lpfpLine);
// The text line (from 1) that holds the byte at fpByte: one more than the line ends before it,
// counted from the checkpoint before it, or from the file's start while no index is there.
long long TextLineOf(std::int32_t fpByte);
// The screen line of the line table whose entry is the last at or before fpByte.
int ScreenLineOf(std::int32_t fpByte);
