// UTF-8 as names on this system come: any bytes at all. A well-formed sequence is one character;
// every byte that does not begin one is a character of its own, so any byte string splits into
// characters one way only, from whichever end it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The length of the well-formed sequence that `bytes` begins with (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when its first byte begins none.
std::size_t sequenceLength(std::string_view bytes);

// The bytes one character takes: a whole sequence, or the single byte that begins none; 0 only
// for an empty string.
std::size_t characterLength(std::string_view bytes);

// The code point of a well-formed sequence, as sequenceLength() found it.
char32_t decode(std::string_view sequence);

// C0 and C1 controls and DEL: nothing a name should draw as it is.
constexpr bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// "\xNN" for one byte, in upper-case hex.
std::string escapedByte(unsigned char byte);

// The name with every byte that is not part of a well-formed, non-control character escaped as
// "\xNN"; valid UTF-8 stays as it is. The result is always valid UTF-8 without controls.
std::string readable(std::string_view name);

} // namespace platform::utf8
