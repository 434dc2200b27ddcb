// Makes the four glyph blobs fontfile0 to fontfile3 from a 16 x 16 GB2312 bitmap font read
// through FreeType (the public-domain "guob16" of xfonts-intl-chinese, a PCF file).
//
// The store holds the GB2312 rows 0xA1 to 0xA7 and 0xB0 to 0xF7, cells 0xA1 to 0xFE, 32 bytes a
// glyph: 16 rows of 2 bytes, top row first, leftmost pixel in the high bit. A cell the font
// leaves empty stays all zero, and so does glyph 0, the blank.
#include "tools/cell_glyph.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 16;
constexpr int kGlyphBytes = 32;
constexpr int kCellsPerRow = 94;
constexpr std::array<int, 4> kBlobGlyphs = {1857, 1856, 1857, 1856};

std::vector<int> storedRows() {
    std::vector<int> rows;
    for (int row = 0xA1; row <= 0xA7; ++row)
        rows.push_back(row);
    for (int row = 0xB0; row <= 0xF7; ++row)
        rows.push_back(row);
    return rows;
}

// The glyph of GB2312 code (row, cell) placed in its 16 x 16 cell on the font's baseline.
void renderGlyph(FT_Face face, int row, int cell, unsigned char* glyph) {
    // The font is indexed by the 7-bit form of the code, 0x2121 to 0x7E7E.
    const FT_ULong code = static_cast<FT_ULong>(((row & 0x7F) << 8) | (cell & 0x7F));
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    tools::RenderCellGlyph(face, code, ascent, kCell, kCell, 2, glyph);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_glyph_blobs FONT OUTPUT_DIRECTORY\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "make_glyph_blobs: cannot read the font %s\n", argv[1]);
        return 1;
    }
    if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kCell) != 0) {
        std::fprintf(stderr, "make_glyph_blobs: %s is not a 16-pixel GB2312 font\n", argv[1]);
        return 1;
    }

    const auto rows = storedRows();
    std::vector<unsigned char> store(rows.size() * kCellsPerRow * kGlyphBytes);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kCellsPerRow; ++c)
            renderGlyph(face, rows[r], 0xA1 + c,
                        &store[(r * kCellsPerRow + static_cast<std::size_t>(c)) * kGlyphBytes]);
    std::fill(store.begin(), store.begin() + kGlyphBytes, 0); // glyph 0 is the blank

    std::size_t first = 0;
    for (std::size_t blob = 0; blob < kBlobGlyphs.size(); ++blob) {
        const std::string path = std::string(argv[2]) + "/fontfile" + std::to_string(blob);
        std::ofstream out(path, std::ios::binary);
        const auto bytes = static_cast<std::size_t>(kBlobGlyphs[blob]) * kGlyphBytes;
        out.write(reinterpret_cast<const char*>(&store[first]),
                  static_cast<std::streamsize>(bytes));
        if (!out) {
            std::fprintf(stderr, "make_glyph_blobs: cannot write %s\n", path.c_str());
            return 1;
        }
        first += bytes;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
