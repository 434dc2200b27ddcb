// How a file's bytes are read: the readings the one reading of the text offers, and the choice
// of one for a file, made once when it is opened from its first bytes and kept to its end.
//
// - GB2312 with CR pairs: a byte of 0xA1 or more takes the byte after it into one character, a
//   CR takes it into a line end; every other byte is a character. Every file not chosen below.
// - GB2312 with LF line ends: the same, and an LF where a character would begin is a line end of
//   its own. For a file whose first line end is an LF.
// - UTF-8: each valid UTF-8 character is one character; each byte that is not part of one is a
//   character of its own, shown by the stand-in; CR LF, LF and a lone CR each end a line. For a
//   file whose first bytes are valid UTF-8 holding a character above U+007F, or that begins
//   with the byte order mark, which is then no part of the text.
#pragma once

#include "platform/bytestream.h"

enum TEXTREADING { READ_GB2312, READ_GB2312_LF, READ_UTF8, READ_UTF8_MARKED };

// The bytes the choice looks at.
constexpr int cbReadingSample = 64 << 10;

// The reading of a file whose first cbSample bytes (at most cbReadingSample) are lpBytes;
// bMore tells that the file goes on past them, so a UTF-8 character cut at their end counts as
// valid.
TEXTREADING ChooseTextReading(const unsigned char* lpBytes, int cbSample, bool bMore);
// The reading of the book's file as it is now; none, or one that cannot be read, is read as
// GB2312.
TEXTREADING ReadingOfBook(HBOOKFILE hFile);

// The bytes at the start of the file that are no part of its text: the byte order mark.
int TextStart(TEXTREADING nReading);
// The most bytes at the start of a block that can belong to a unit begun before it.
int MostCarried(TEXTREADING nReading);

// The UTF-8 sequence at lpBytes, of which cb bytes are there: its length (1 to 4) with its
// character in *lpch when it is valid; 0 when it is not; -1 when the bytes there are a valid
// beginning cut short by their end.
int Utf8Sequence(const unsigned char* lpBytes, int cb, char32_t* lpch);
