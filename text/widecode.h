// GBK / GB18030 and Big5 codes and Unicode characters, both ways: what a character of such a file
// is, and the bytes a character takes in it, which Find looks for.
#pragma once

#include <cstdint>

// The character of GBK / GB18030's bytes, cb of them (2 or 4, as the reading divides them);
// U+FFFD for a code that is no character.
char32_t UnicodeOfGbk(const unsigned char* lpBytes, int cb);
// The bytes of the character in GB18030 into lpBytes: their count, 0 for none.
int GbkBytesOfUnicode(char32_t ch, unsigned char lpBytes[4]);
// The UTF-8 of the character of GB18030's four bytes, as UnicodeOfGbk gives it, at lpOut (room
// for four bytes); the byte after it.
char* PutGbFourUtf8(const unsigned char* lpBytes, char* lpOut);

// The character of a Big5 double-byte code; U+FFFD for a code that is no character.
char32_t UnicodeOfBig5(unsigned char lead, unsigned char second);
// The bytes of the character in Big5 into lpBytes: their count, 0 for none.
int Big5BytesOfUnicode(char32_t ch, unsigned char lpBytes[4]);
