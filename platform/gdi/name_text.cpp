#include "gdi/name_text.h"

#include "files/utf8.h"
#include "resources/hanzi_glyphs.h"
#include "resources/plane_glyphs.h"

#include <algorithm>

namespace platform {

namespace {

struct CharacterShape {
    NamePieceKind kind = NamePieceKind::StandIn;
    std::string uiText;
    int glyph = -1;
};

CharacterShape escaped(std::string_view bytes) {
    CharacterShape shape{NamePieceKind::StandIn, {}};
    for (char byte : bytes)
        shape.uiText += utf8::escapedByte(static_cast<unsigned char>(byte));
    return shape;
}

// `character` is one character as utf8::characterLength() cuts it.
CharacterShape shapeOf(std::string_view character) {
    // Malformed bytes have to leave here, before decode() is asked for a code point.
    if (utf8::sequenceLength(character) != character.size())
        return escaped(character);
    const char32_t codePoint = utf8::decode(character);
    // Controls must be caught before the Latin-1 test below, which would otherwise hand them to
    // the UI font as raw bytes.
    if (utf8::isControl(codePoint))
        return escaped(character);
    // The UI font is ISO 8859-1: the code point is the byte it draws.
    if (codePoint <= 0xFF)
        return {NamePieceKind::UiText, std::string(1, static_cast<char>(codePoint))};
    // The first store is asked first, so its glyph wins when both stores have the character.
    if (const auto glyph = glyphNumberOfCharacter(character))
        return {NamePieceKind::Hanzi, {}, *glyph};
    if (const auto index = planeGlyphIndex(codePoint))
        return {NamePieceKind::Hanzi, {}, kHanziGlyphCount + *index};
    return {NamePieceKind::StandIn, "?"};
}

std::span<const std::uint8_t> glyphBits(int glyph) {
    return glyph < kHanziGlyphCount ? hanziGlyph(glyph) : planeGlyph(glyph - kHanziGlyphCount);
}

// The glyph's 16 x 16 cell with its top-left corner at (x, y). Without glyph data (a build with
// a broken store) a hollow box still shows that a character stands there.
void drawGlyph(const UiFont::Target& target, const PixelRect& visible, int x, int y, int glyph,
               std::uint32_t colour) {
    const auto bits = glyphBits(glyph);
    for (int row = 0; row < kHanziGlyphSize; ++row) {
        // Bit 15 is the leftmost column. The box uses rows 2 to 13: 0x3FFC inks columns 2 to 13
        // for its top and bottom, 0x2004 only columns 2 and 13 for its sides.
        unsigned rowBits = 0;
        if (bits.empty())
            rowBits = row == 2 || row == 13 ? 0x3FFC : row > 2 && row < 13 ? 0x2004 : 0;
        else
            rowBits = (unsigned{bits[2 * row]} << 8) | bits[2 * row + 1];
        for (int column = 0; column < kHanziGlyphSize; ++column)
            if (rowBits & (0x8000u >> column))
                target.plot(visible, x + column, y + row, colour);
    }
}

} // namespace

// The loop moves on by characterLength(), so it ends only if that is at least 1 for text that is
// not empty.
std::vector<NamePiece> splitName(std::string_view name) {
    std::vector<NamePiece> pieces;
    for (std::size_t offset = 0; offset < name.size();) {
        const std::size_t length = utf8::characterLength(name.substr(offset));
        CharacterShape shape = shapeOf(name.substr(offset, length));
        if (pieces.empty() || pieces.back().kind != shape.kind)
            pieces.push_back({shape.kind, {}, {}, offset, 0});
        NamePiece& piece = pieces.back();
        piece.uiText += shape.uiText;
        if (shape.kind == NamePieceKind::Hanzi)
            piece.glyphs.push_back(shape.glyph);
        // Counts bytes of the name, not characters drawn: "aé" makes one piece with length 3 but
        // two bytes of uiText.
        piece.length += length;
        offset += length;
    }
    return pieces;
}

int pieceWidth(const NamePiece& piece, const UiFont& font) {
    if (piece.kind == NamePieceKind::Hanzi)
        return static_cast<int>(piece.glyphs.size()) * kHanziWidth;
    return font.textWidth(piece.uiText);
}

int nameWidth(std::string_view name, const UiFont& font) {
    int width = 0;
    for (const auto& piece : splitName(name))
        width += pieceWidth(piece, font);
    return width;
}

void drawName(UiFont::Target target, int x, int y, std::string_view name, std::uint32_t colour,
              PixelRect clip, const UiFont& font) {
    drawNamePieces(target, x, y, splitName(name), colour, clip, font);
}

void drawNamePieces(UiFont::Target target, int x, int y, std::span<const NamePiece> pieces,
                    std::uint32_t colour, PixelRect clip, const UiFont& font) {
    const PixelRect visible = target.visiblePart(clip);
    if (visible.empty() || target.pixels == nullptr)
        return;
    // Centres the 16-pixel glyph in the line: a line height of 20 starts it 2 pixels down, one of
    // 14 starts it 1 pixel above y.
    const int glyphTop = y + (font.charHeight() - kHanziGlyphSize) / 2;
    for (const auto& piece : pieces) {
        // Pieces run left to right, so once one starts past the right edge no later one can show.
        if (x >= visible.right)
            return;
        if (piece.kind != NamePieceKind::Hanzi) {
            font.drawText(target, x, y, piece.uiText, colour, clip);
        } else {
            for (std::size_t i = 0; i < piece.glyphs.size(); ++i)
                drawGlyph(target, visible, x + static_cast<int>(i) * kHanziWidth, glyphTop,
                          piece.glyphs[i], colour);
        }
        x += pieceWidth(piece, font);
    }
}

} // namespace platform
