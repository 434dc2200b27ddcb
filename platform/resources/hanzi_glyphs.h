// Chinese characters in names, drawn from the same 16 x 16 glyph store as the text: a character's
// GB2312 code pair gives its glyph number, and the four "CHINESEFONT" resources hold the glyphs.
// The layer reads the store itself, since it sits below the viewer's own glyph code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

constexpr int kHanziGlyphSize = 16; // pixels each way
constexpr int kHanziGlyphBytes = 32;
constexpr int kHanziGlyphCount = 7426;

// The glyph of a code pair: rows 0xA1 to 0xA7 (symbols, kana, Greek, Cyrillic) and 0xB0 to 0xF7
// (the hanzi), cells 0xA1 to 0xFE. Nothing for any other pair.
std::optional<int> glyphNumberOfCodePair(unsigned char row, unsigned char cell);

// The glyph of one UTF-8 character, through its GB2312 code pair (iconv); nothing when GB2312
// lacks the character or its row has no glyphs, or when the system has no GB2312 converter.
std::optional<int> glyphNumberOfCharacter(std::string_view character);

// The 32 bytes of a glyph (16 rows of 2 bytes, top row first, the leftmost pixel in the high
// bit); empty for a number outside the store or when the resources are not all there.
std::span<const std::uint8_t> hanziGlyph(int glyphNumber);

} // namespace platform
