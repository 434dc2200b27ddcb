// The one reading of the text, a unit at a time: how the file's bytes become characters and line
// ends, in the file's reading (textreading.h). In GB2312, a byte of 0xA1 or more is a lead byte
// and takes the byte after it, whatever it is, into one double-byte character; a CR where a
// character would begin takes the byte after it into a line end (a CR pair), and with LF line
// ends an LF is a line end too, and a CR takes only an LF; any other byte is a character by
// itself. A lead byte or a CR pair's CR that is the last byte is neither, and the text ends
// before it. In UTF-8, a valid character is one unit, CR LF, LF and a lone CR are line ends, and
// any other byte is a character of its own that is no character at all; GBK / GB18030, Big5 and
// UTF-16 read as text/wideunit.h tells. (The same rules, 64 bytes at a time, are
// DivideTextBlock's.)
#pragma once

#include "platform/bytestream.h"
#include "text/textreading.h"

#include <cstdint>

enum UNITKIND { UNIT_END, UNIT_CHAR, UNIT_LINEEND };

struct TEXTUNIT {
    UNITKIND nKind;
    std::int32_t fpStart; // where it begins
    // How it is drawn, as a GB2312 text would hold it: a single byte that map turns into a code
    // pair, or a double-byte code pair; or, with bNoCode, by chText alone: a character that
    // GB2312 has no code for, or a byte that is no character (U+FFFD, the stand-in).
    unsigned char ch1, ch2;
    bool bDouble;
    bool bNoCode;
    char32_t chText; // what it is in Unicode; 0 for a GB2312 text's double-byte code, which
                     // UnitCharacter decodes
};

// The unit at the stream's offset, the stream moved past it; UNIT_END at the end of the text.
UNITKIND ReadTextUnit(TEXTREADING nReading, BYTESTREAM fp, TEXTUNIT* lpUnit);
// The character the unit is in Unicode: U+FFFD for none, "\n" for a line end.
char32_t UnitCharacter(const TEXTUNIT* lpUnit);
