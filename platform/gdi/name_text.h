// How the controls show a name, which is any byte string the system gives: the UI font draws
// ASCII and Latin-1, the glyph store draws Chinese (and the other characters of GB2312 it has),
// the second store every other character of the Basic Multilingual Plane it has a glyph of, and
// whatever none can draw is shown as a stand-in the user can still read.
//
// Stand-ins: a byte that is not part of well-formed UTF-8, and every byte of a control
// character, shows as "\xNN" (upper-case hex), as the directory listing writes such names; a
// well-formed character that no font has shows as one "?".
//
// Widths add up: cut a name between two whole characters (as AnsiNext steps) and the widths of
// the two parts make the width of the whole, so a control can shorten a name piece by piece.
#pragma once

#include "backend/backend.h"
#include "gdi/uifont.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NamePieceKind {
    UiText,  // drawn with the UI font
    Hanzi,   // drawn from the glyph stores
    StandIn, // "\xNN" or "?", drawn with the UI font
};

struct NamePiece {
    NamePieceKind kind = NamePieceKind::UiText;
    std::string uiText;      // UiText and StandIn: one ISO 8859-1 byte per UI font character
    std::vector<int> glyphs; // Hanzi: glyph numbers of the glyph store, then from
                             // kHanziGlyphCount on the second store's places
    std::size_t offset = 0;  // the bytes of the name this piece shows
    std::size_t length = 0;

    friend bool operator==(const NamePiece&, const NamePiece&) = default;
};

// Consecutive characters of one kind make one piece.
std::vector<NamePiece> splitName(std::string_view name);

constexpr int kHanziWidth = 16;

int pieceWidth(const NamePiece& piece, const UiFont& font = UiFont::fromResources());
int nameWidth(std::string_view name, const UiFont& font = UiFont::fromResources());

// Draws the name with its line's top-left corner at (x, y) in `colour` (0x00RRGGBB), touching
// only pixels inside both `clip` and the target. A line is the UI font's height; Chinese glyphs
// stand centred in it.
void drawName(UiFont::Target target, int x, int y, std::string_view name, std::uint32_t colour,
              PixelRect clip, const UiFont& font = UiFont::fromResources());
void drawNamePieces(UiFont::Target target, int x, int y, std::span<const NamePiece> pieces,
                    std::uint32_t colour, PixelRect clip,
                    const UiFont& font = UiFont::fromResources());

} // namespace platform
