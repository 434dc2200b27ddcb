// GB2312 codes and Unicode characters, both ways: what a GB2312 text's characters are when they
// are copied out, and which glyph a UTF-8 text's character is drawn with.
#pragma once

#include <cstdint>

// The character of the double-byte code (row, cell); U+FFFD for a code that is no character.
char32_t UnicodeOfCode(unsigned char row, unsigned char cell);
// The double-byte code of a character (row byte high, cell byte low); 0 for one GB2312 has no
// code for, ASCII included.
std::uint16_t CodeOfUnicode(char32_t ch);
// The character besides UnicodeOfCode's that is drawn with the double-byte code wCode, as
// today's texts write it; 0 for none.
char32_t OtherUnicodeOfCode(std::uint16_t wCode);
