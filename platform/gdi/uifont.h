// The bitmap font of the menus, dialogs and lists, read from the "UIFONT" resource (its layout is
// documented in tools/make_ui_font.cpp). Every character has the same width.
//
// Text is a string of bytes, one character each, taken as ISO 8859-1: the bytes 0x20 to 0xFF
// draw as their Latin-1 characters, any other byte as '?'. UTF-8 names have to be turned into
// such bytes (or drawn some other way) by the caller.
#pragma once

#include "backend/backend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UiFont {
  public:
    // A 32-bit pixel surface that text is drawn into; `stride` is in pixels.
    struct Target {
        std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, stride = 0;

        // The part of `clip` that lies inside the surface.
        PixelRect visiblePart(const PixelRect& clip) const {
            return {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width),
                    std::min(clip.bottom, height)};
        }
        // One pixel, where it lies inside `visible` (a visiblePart of the surface).
        void plot(const PixelRect& visible, int x, int y, std::uint32_t colour) const {
            if (x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom)
                pixels[static_cast<std::ptrdiff_t>(y) * stride + x] = colour;
        }
    };

    // The font of the program's resources, read once. A missing or damaged resource is a broken
    // build, so it ends the process with a message.
    static const UiFont& fromResources();
    // Nothing when the bytes are not a font of that layout.
    static std::optional<UiFont> fromBytes(std::span<const std::uint8_t> bytes);

    int averageCharWidth() const { return cellWidth_; }
    int charHeight() const { return lineHeight_; } // a line, leading included
    int ascent() const { return ascent_; }         // from the top of a line to the baseline

    int textWidth(std::string_view text) const;

    // Draws `text` with its first cell's top-left corner at (x, y), in `colour` (0x00RRGGBB),
    // touching only pixels inside both `clip` and the target. `underline` is the index of the
    // byte to underline, as for a mnemonic, or -1.
    void drawText(Target target, int x, int y, std::string_view text, std::uint32_t colour,
                  PixelRect clip, int underline = -1) const;

  private:
    UiFont() = default;
    // The ink bits of one row of a character's glyph, leftmost pixel in the high bit.
    unsigned rowBits(unsigned char character, int row) const;

    int firstChar_ = 0, lastChar_ = 0;
    int cellWidth_ = 0, glyphHeight_ = 0, ascent_ = 0, lineHeight_ = 0, bytesPerRow_ = 0;
    std::vector<std::uint8_t> glyphs_;
};

// A label with its mnemonic marker taken out: "&Open" is "Open" with 'O' underlined, "&&" is a
// plain '&'. Only the first marked character counts; a '&' at the very end is dropped.
struct MnemonicLabel {
    std::string text;
    int underline = -1; // index into text of the marked character, or -1
};

MnemonicLabel parseMnemonic(std::string_view label);

} // namespace platform
