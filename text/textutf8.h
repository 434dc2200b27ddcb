// The file's text as UTF-8, the way Copy gives it, in one pass over its bytes 64 at a time: each
// unit as the block division (text/textblock.h) makes it, the reading's code table holding
// every double-byte code's UTF-8 made with the program. What each unit becomes is what its
// character is (text/textunit.h's UnitCharacter): a line end "\n", whatever its bytes; a unit
// that is no character, or a NUL (which would end the clipboard's text), U+FFFD.
#pragma once

#include "text/textreading.h"

// The room PutTextUtf8 needs after its output for `count` bytes: a byte that is no character
// becomes U+FFFD's three, the last unit may take four, and a few bytes past the end are written
// and then written over.
constexpr long long CopiedUtf8Room(long long count) {
    return 3 * count + 4;
}

// The UTF-8 of the units that begin in the `count` bytes at lpBytes into lpOut: its length.
// The first *lpcbCarried of the bytes belong to a unit begun before them; cbAhead bytes of the
// text follow them (up to 3 are looked at), fewer only where the text ends, where a unit that
// needs more is cut off and gives nothing. *lpcbCarried is left as the bytes after them that
// belong to their last unit, where the next call begins.
int PutTextUtf8(TEXTREADING nReading, const unsigned char* lpBytes, int count, int cbAhead,
                int* lpcbCarried, char* lpOut);
