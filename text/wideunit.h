// A unit at a time in the readings beyond GB2312 and UTF-8: GBK / GB18030, Big5 and UTF-16. The
// rules are those of text/readings.h; DivideWideBlock (text/wideblock.h) divides by the same
// rules 64 bytes at a time, and falls back on these where a block is not of the usual kind.
#pragma once

#include "text/readings.h"

// Whether the reading is one of these.
bool IsWideReading(TEXTREADING nReading);
// The bytes of the unit at lpBytes, of which cb (at least 1) are there before the text ends,
// with whether it ends a line in *lpbLineEnd.
int WideUnitLength(TEXTREADING nReading, const unsigned char* lpBytes, int cb, bool* lpbLineEnd);
// The character of a unit of cbUnit bytes that begins no line end, as WideUnitLength divides
// them: U+FFFD for one that is no character.
char32_t WideUnitCharacter(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit);
// The bytes of the character in the reading into lpBytes: their count, 0 for none.
int WideCharacterBytes(TEXTREADING nReading, char32_t ch, unsigned char lpBytes[4]);
