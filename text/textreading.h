// How a file's bytes are read: the choice of one of the readings (text/readings.h) for a file,
// made once when it is opened from its first bytes and kept to its end.
//
// In this order: a byte order mark (UTF-8, UTF-16 either way, GB18030's 84 31 95 33); valid UTF-8
// holding a character above U+007F; GB2312 (with LF line ends when the first line end is an LF,
// else with CR pairs) when every double-byte unit of the first bytes, as GB2312 pairs them, is a
// GB2312 code; otherwise GBK / GB18030 or Big5, whichever the bytes fit and read as the more
// likely Chinese text.
#pragma once

#include "platform/bytestream.h"

#include "text/readings.h"

#include <cstdint>

// The bytes the choice looks at.
constexpr int cbReadingSample = 64 << 10;

// The reading of a file whose first cbSample bytes (at most cbReadingSample) are lpBytes;
// bMore tells that the file goes on past them, so a UTF-8 character cut at their end counts as
// valid.
TEXTREADING ChooseTextReading(const unsigned char* lpBytes, int cbSample, bool bMore);
// Whether the cb bytes at lpBytes begin with the byte order mark of the marked reading nMarked:
// EF BB BF for UTF-8, FF FE and FE FF for UTF-16, 84 31 95 33 for GB18030.
bool BeginsWithMark(TEXTREADING nMarked, const unsigned char* lpBytes, int cb);

// The bytes at the start of the file that are no part of its text: the byte order mark.
int TextStart(TEXTREADING nReading);
// The most bytes at the start of a block that can belong to a unit begun before it; in any
// reading, cbMostCarried: the bytes read past a stretch for its last unit.
int MostCarried(TEXTREADING nReading);
constexpr int cbMostCarried = 3;
// Whether a unit can begin at the file's offset fp: anywhere but between the two bytes of a
// code unit of UTF-16.
bool UnitCanBeginAt(TEXTREADING nReading, std::int64_t fp);

// The UTF-8 sequence at lpBytes, of which cb bytes are there: its length (1 to 4) with its
// character in *lpch when it is valid; 0 when it is not; -1 when the bytes there are a valid
// beginning cut short by their end.
int Utf8Sequence(const unsigned char* lpBytes, int cb, char32_t* lpch);
