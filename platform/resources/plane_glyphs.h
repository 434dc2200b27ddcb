// The second glyph store, read by the layer itself: a glyph for every character of the Basic
// Multilingual Plane that the four blobs do not draw (pinyin, bopomofo, traditional hanzi, kana,
// Hangul...), found by the character. The "planeglyphs" resource holds 1024 presence words of
// 8 bytes, least significant byte first (bit k of word w: the character 64 w + k has a glyph),
// then the glyphs of the characters present, in their order, laid out as the blobs' are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The glyph's place among the second store's glyphs; nothing when the store has none for the
// character or is not whole.
std::optional<int> planeGlyphIndex(char32_t character);

// Its 32 bytes; empty for a place outside the store.
std::span<const std::uint8_t> planeGlyph(int index);

} // namespace platform
