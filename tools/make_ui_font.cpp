// Makes resources/uifont, the bitmap font of the menus, dialogs and lists, from a fixed-width
// ISO 8859-1 bitmap font read through FreeType (the public-domain misc-fixed "7x14B" of
// xfonts-base, a PCF file).
//
// The file is a 12-byte header and then one glyph for every character from the first to the
// last, in order:
//
//   offset  size  value
//        0     4  "VUIF"
//        4     1  1, the version of this layout
//        5     1  the first character, 0x20
//        6     1  the last character, 0xFF
//        7     1  the cell width: every character advances this many pixels (7)
//        8     1  the glyph height: rows stored for every glyph (14)
//        9     1  the ascent: rows above the baseline, as the font has it (12)
//       10     1  the line height: glyph rows and the leading under them (16)
//       11     1  bytes a glyph row takes (1)
//       12     .  the glyphs: glyph height rows of bytes-a-row bytes each, top row first,
//                 leftmost pixel in the high bit of the first byte, a set bit is ink
//
// A glyph's top row is the top row of its character cell; the leading lies under the glyph.
// A character the font has no glyph for (in 7x14B the C1 controls 0x7F to 0x9F) is stored as
// the font's '?', so that no byte of the range draws as nothing.
#include "tools/cell_glyph.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 0x20;
constexpr int kLastChar = 0xFF;
constexpr int kCellWidth = 7;
constexpr int kGlyphHeight = 14;
constexpr int kLineHeight = 16;
constexpr int kBytesPerRow = 1;
constexpr int kGlyphBytes = kGlyphHeight * kBytesPerRow;
constexpr int kVersion = 1;

// The glyph of a Latin-1 character placed in its cell on the font's baseline; false when the
// font has none.
bool renderGlyph(FT_Face face, int ascent, int character, unsigned char* glyph) {
    return tools::RenderCellGlyph(face, static_cast<FT_ULong>(character), ascent, kCellWidth,
                                  kGlyphHeight, kBytesPerRow, glyph);
}

std::vector<unsigned char> header(int ascent) {
    return {'V',         'U',         'I',        'F',          kVersion,
            kFirstChar,  kLastChar,   kCellWidth, kGlyphHeight, static_cast<unsigned char>(ascent),
            kLineHeight, kBytesPerRow};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_ui_font FONT OUTPUT_FILE\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "make_ui_font: cannot read the font %s\n", argv[1]);
        return 1;
    }
    if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kGlyphHeight) != 0) {
        std::fprintf(stderr, "make_ui_font: %s is not a %d-pixel font\n", argv[1], kGlyphHeight);
        return 1;
    }
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    if (ascent <= 0 || ascent > kGlyphHeight) {
        std::fprintf(stderr, "make_ui_font: %s has an ascent of %d\n", argv[1], ascent);
        return 1;
    }

    std::vector<unsigned char> question(kGlyphBytes);
    if (!renderGlyph(face, ascent, '?', question.data())) {
        std::fprintf(stderr, "make_ui_font: %s has no '?'\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> file = header(ascent);
    for (int character = kFirstChar; character <= kLastChar; ++character) {
        std::vector<unsigned char> glyph(kGlyphBytes);
        if (!renderGlyph(face, ascent, character, glyph.data()))
            glyph = question;
        file.insert(file.end(), glyph.begin(), glyph.end());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "make_ui_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
