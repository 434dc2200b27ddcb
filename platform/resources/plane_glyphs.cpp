/*
 * Finds a character's glyph by rank: the number of presence bits set before its own. The first
 * call reads the resource into a table of words and running counts, which later calls reuse. Glyph
 * bytes are handed out as views into the locked resource, not copies. If the size checks fail,
 * glyphs_ stays empty and both lookups give nothing.
 */
#include "resources/plane_glyphs.h"

#include "resources/resources.h"

#include <array>
#include <bit>
#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t kPresenceWords = 1024;
constexpr std::size_t kPresenceBytes = kPresenceWords * 8;
constexpr std::size_t kGlyphBytes = 32;

class PlaneGlyphs {
  public:
    PlaneGlyphs() {
        const HRSRC info = FindResource(kProgramInstance, "planeglyphs", "CHINESEFONT");
        const auto* bytes =
            static_cast<const std::uint8_t*>(LockResource(LoadResource(kProgramInstance, info)));
        const std::size_t size = SizeofResource(kProgramInstance, info);
        if (bytes == nullptr || size < kPresenceBytes)
            return;
        std::size_t glyphs = 0;
        for (std::size_t w = 0; w < kPresenceWords; ++w) {
            std::uint64_t word = 0;
            // Taken from the last byte down, so that byte 0 ends lowest on any machine: bytes 01
            // 02 and six zeros give 0x0201.
            for (std::size_t i = 8; i-- > 0;)
                word = word << 8 | bytes[w * 8 + i];
            presence_[w] = word;
            // Stored before this word's own bits are counted: with 3 glyphs in word 0, before_[1]
            // is 3.
            before_[w] = static_cast<int>(glyphs);
            glyphs += static_cast<std::size_t>(std::popcount(word));
        }
        // A store whose glyphs are not all there, or not alone, is not read at all.
        if (size != kPresenceBytes + glyphs * kGlyphBytes)
            return;
        glyphs_ = {bytes + kPresenceBytes, glyphs * kGlyphBytes};
    }

    std::optional<int> index(char32_t character) const {
        if (glyphs_.empty() || character >= 64 * kPresenceWords)
            return std::nullopt;
        const std::uint64_t word = presence_[character / 64];
        const std::uint64_t bit = std::uint64_t{1} << (character % 64);
        if ((word & bit) == 0)
            return std::nullopt;
        // Only the bits below the character's own are counted: with 10 glyphs before a word of
        // binary 1011, bit 3 gives 10 + 2 = 12.
        return before_[character / 64] + std::popcount(word & (bit - 1));
    }

    std::span<const std::uint8_t> glyph(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= glyphs_.size() / kGlyphBytes)
            return {};
        return glyphs_.subspan(static_cast<std::size_t>(index) * kGlyphBytes, kGlyphBytes);
    }

  private:
    std::array<std::uint64_t, kPresenceWords> presence_{};
    std::array<int, kPresenceWords> before_{};
    std::span<const std::uint8_t> glyphs_;
};

const PlaneGlyphs& store() {
    static const PlaneGlyphs glyphs;
    return glyphs;
}

} // namespace

std::optional<int> planeGlyphIndex(char32_t character) {
    return store().index(character);
}

std::span<const std::uint8_t> planeGlyph(int index) {
    return store().glyph(index);
}

} // namespace platform
