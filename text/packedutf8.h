// A character of the Basic Multilingual Plane as its UTF-8, packed into 32 bits: its bytes from
// the lowest byte up, their count in the highest. The code tables made with the program hold
// every code's character so, and Copy puts it out with a few stores, converting nothing.
#pragma once

#include <cstdint>

// Each length made and one chosen, with no branch to guess wrong in a text that mixes them.
constexpr std::uint32_t PackUtf8(char32_t ch) {
    const std::uint32_t dwOne = 1u << 24 | ch;
    const std::uint32_t dwTwo = 2u << 24 | (0x80 | (ch & 0x3F)) << 8 | (0xC0 | ch >> 6);
    const std::uint32_t dwThree =
        3u << 24 | (0x80 | (ch & 0x3F)) << 16 | (0x80 | (ch >> 6 & 0x3F)) << 8 | (0xE0 | ch >> 12);
    return ch < 0x80 ? dwOne : ch < 0x800 ? dwTwo : dwThree;
}

// The bytes at lpOut, and the byte after them.
inline char* PutPackedUtf8(std::uint32_t dwPacked, char* lpOut) {
    lpOut[0] = static_cast<char>(dwPacked);
    lpOut[1] = static_cast<char>(dwPacked >> 8);
    lpOut[2] = static_cast<char>(dwPacked >> 16);
    return lpOut + (dwPacked >> 24);
}

// A character past U+FFFF, up to U+10FFFF, in its four bytes at lpOut; the byte after them.
inline char* PutUtf8Beyond(char32_t ch, char* lpOut) {
    lpOut[0] = static_cast<char>(0xF0 | ch >> 18);
    lpOut[1] = static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    lpOut[2] = static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    lpOut[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return lpOut + 4;
}
