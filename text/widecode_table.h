// The characters of the GBK / GB18030 and Big5 codes, decoded by the system when the program
// was built (tools/make_widecode_table); U+FFFD for a code that is no character.
#pragma once

#include <cstdint>

// [lead - 0x81][second - 0x40], of the double-byte codes.
extern const char16_t wCharOfGbk[126][191];
extern const char16_t wCharOfBig5[126][191];
// GB18030's four-byte codes of the Basic Multilingual Plane, from 81 30 81 30, in the order of
// their bytes: ((b1 - 0x81) * 10 + b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + b4 - 0x30.
extern const char16_t wCharOfGbFour[39420];
// The same characters' UTF-8, packed (text/packedutf8.h).
extern const std::uint32_t dwUtf8OfGbk[126][191];
extern const std::uint32_t dwUtf8OfBig5[126][191];
extern const std::uint32_t dwUtf8OfGbFour[39420];
