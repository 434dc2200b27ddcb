// The one reading of the text, a unit at a time: how the file's bytes become characters and line
// ends. A byte of 0xA1 or more is a lead byte and takes the byte after it, whatever it is, into
// one double-byte character; a CR where a character would begin takes the byte after it into a
// line end (a CR pair); any other byte is a character by itself. A lead byte or a CR that is the
// last byte is neither, and the text ends before it. (The same rule, 64 bytes at a time, is
// DivideTextBlock's.)
#pragma once

#include "platform/bytestream.h"

#include <cstdint>

enum UNITKIND { UNIT_END, UNIT_CHAR, UNIT_LINEEND };

struct TEXTUNIT {
    UNITKIND nKind;
    std::int32_t fpStart;   // where it begins
    unsigned char ch1, ch2; // its bytes; ch2 only for a double-byte character or a CR pair
    bool bDouble;           // a double-byte character
};

// The unit at the stream's offset, the stream moved past it; UNIT_END at the end of the text.
UNITKIND ReadTextUnit(BYTESTREAM fp, TEXTUNIT* lpUnit);
