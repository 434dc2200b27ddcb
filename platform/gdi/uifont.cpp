/*
 * Loads a fixed-width bitmap font from a block of bytes, paints text with it, and takes mnemonic
 * markers out of labels. fromResources builds one shared font through fromBytes, which checks the
 * header and the exact size before any glyph is read. drawText fetches each row of ink through
 * rowBits, and both rely on those checks for their shifts and indices. parseMnemonic uses no font,
 * but its underline index is the one drawText takes.
 */
#include "gdi/uifont.h"

#include "resources/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::uint8_t kVersion = 1;
constexpr unsigned char kStandIn = '?';

} // namespace

const UiFont& UiFont::fromResources() {
    // A function-local static: the first call loads the font, and later calls return the same
    // object.
    static const UiFont font = [] {
        const HRSRC info = FindResource(kProgramInstance, "uifont", "UIFONT");
        const auto* bytes =
            static_cast<const std::uint8_t*>(LockResource(LoadResource(kProgramInstance, info)));
        const DWORD size = SizeofResource(kProgramInstance, info);
        auto loaded = bytes ? fromBytes({bytes, size}) : std::nullopt;
        if (!loaded) {
            std::fprintf(stderr, "vantrel: the UI font resource is missing or damaged\n");
            std::abort();
        }
        return *std::move(loaded);
    }();
    return font;
}

std::optional<UiFont> UiFont::fromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "VUIF", 4) != 0 ||
        bytes[4] != kVersion)
        return std::nullopt;
    UiFont font;
    font.firstChar_ = bytes[5];
    font.lastChar_ = bytes[6];
    font.cellWidth_ = bytes[7];
    font.glyphHeight_ = bytes[8];
    font.ascent_ = bytes[9];
    font.lineHeight_ = bytes[10];
    font.bytesPerRow_ = bytes[11];
    // The drawing code depends on these limits. '?' must have a glyph because rowBits falls back
    // to it, a row must fit in one unsigned, and a cell may not be wider than its row's bits. The
    // ascent must lie within the glyph because the underline is drawn at that row.
    const bool sane = font.firstChar_ <= kStandIn && kStandIn <= font.lastChar_ &&
                      font.cellWidth_ > 0 && font.bytesPerRow_ > 0 &&
                      font.bytesPerRow_ <= static_cast<int>(sizeof(unsigned)) &&
                      font.cellWidth_ <= 8 * font.bytesPerRow_ && font.glyphHeight_ > 0 &&
                      font.ascent_ < font.glyphHeight_ && font.glyphHeight_ <= font.lineHeight_;
    // Characters 32 to 255 at 16 rows of one byte need 224 * 16 = 3584 bytes, so the whole
    // resource must be exactly 3596.
    const auto glyphBytes = static_cast<std::size_t>(font.lastChar_ - font.firstChar_ + 1) *
                            static_cast<std::size_t>(font.glyphHeight_ * font.bytesPerRow_);
    if (!sane || bytes.size() != kHeaderSize + glyphBytes)
        return std::nullopt;
    font.glyphs_.assign(bytes.begin() + kHeaderSize, bytes.end());
    return font;
}

int UiFont::textWidth(std::string_view text) const {
    return static_cast<int>(text.size()) * cellWidth_;
}

unsigned UiFont::rowBits(unsigned char character, int row) const {
    // Replaced before the index is worked out, so the lookup stays inside glyphs_.
    if (character < firstChar_ || character > lastChar_)
        character = kStandIn;
    const std::size_t glyphSize = static_cast<std::size_t>(glyphHeight_ * bytesPerRow_);
    // Glyphs lie one after another, rows from the top. With first character 32, 16 rows and one
    // byte a row, row 3 of 'A' (65) starts at 33 * 16 + 3 = 531.
    const std::size_t start = static_cast<std::size_t>(character - firstChar_) * glyphSize +
                              static_cast<std::size_t>(row * bytesPerRow_);
    unsigned bits = 0;
    for (int i = 0; i < bytesPerRow_; ++i)
        bits = (bits << 8) | glyphs_[start + static_cast<std::size_t>(i)];
    return bits;
}

void UiFont::drawText(Target target, int x, int y, std::string_view text, std::uint32_t colour,
                      PixelRect clip, int underline) const {
    const PixelRect visible = target.visiblePart(clip);
    if (visible.empty() || target.pixels == nullptr)
        return;
    // The bit of the leftmost column: 0x80 for one byte a row, 0x8000 for two.
    const unsigned highBit = 1u << (8 * bytesPerRow_ - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left = x + static_cast<int>(i) * cellWidth_;
        if (left >= visible.right)
            break;
        // Only cells wholly left of the visible part are skipped; plot trims those that are cut by
        // an edge.
        if (left + cellWidth_ <= visible.left)
            continue;
        for (int row = 0; row < glyphHeight_; ++row) {
            const unsigned bits = rowBits(static_cast<unsigned char>(text[i]), row);
            for (int column = 0; column < cellWidth_; ++column)
                if (bits & (highBit >> column))
                    target.plot(visible, left + column, y + row, colour);
        }
        // Under the baseline and one pixel short of the cell, as the font's own '_' lies, so
        // that the line stays inside the letter's own space.
        if (static_cast<int>(i) == underline)
            for (int column = 0; column < cellWidth_ - 1; ++column)
                target.plot(visible, left + column, y + ascent_, colour);
    }
}

// "Save &As && &Quit" gives the text "Save As & Quit" with underline 5: the later marker before
// 'Q' is removed but does not move the underline.
MnemonicLabel parseMnemonic(std::string_view label) {
    MnemonicLabel result;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&') {
            result.text += label[i];
            continue;
        }
        if (++i == label.size())
            break;
        // Taken before the character is appended, when the text's size is the index it will get.
        if (label[i] != '&' && result.underline < 0)
            result.underline = static_cast<int>(result.text.size());
        result.text += label[i];
    }
    return result;
}

} // namespace platform
