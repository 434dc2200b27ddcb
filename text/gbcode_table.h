// The character of every GB2312 code, decoded by the system when the program was built
// (tools/make_gbcode_table): wCharOfCode[row - 0xA1][cell - 0xA1], U+FFFD for a code that is no
// character.
#pragma once

#include <cstdint>

extern const char16_t wCharOfCode[94][94];
// The same characters' UTF-8, packed (text/packedutf8.h).
extern const std::uint32_t dwUtf8OfCode[94][94];
