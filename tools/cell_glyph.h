// Rendering one glyph of a bitmap font, read through FreeType, into a character cell: rows of
// bytes, top row first, the leftmost pixel in the high bit, a set bit ink. Shared by the tools
// that make the glyph store and the UI font.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tools {

// The glyph of `code` in the font's own encoding, placed on the baseline `ascent` rows below
// the cell's top; what falls outside width x height is dropped. False when the font has none.
inline bool RenderCellGlyph(FT_Face face, FT_ULong code, int ascent, int width, int height,
                            int bytesPerRow, unsigned char* cell) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int top = ascent - face->glyph->bitmap_top;
    const int left = face->glyph->bitmap_left;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* line = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (!(line[x / 8] & (0x80 >> (x % 8))))
                continue;
            const int py = top + static_cast<int>(y), px = left + static_cast<int>(x);
            if (py < 0 || py >= height || px < 0 || px >= width)
                continue;
            cell[py * bytesPerRow + px / 8] |= static_cast<unsigned char>(0x80 >> (px % 8));
        }
    }
    return true;
}

} // namespace tools
