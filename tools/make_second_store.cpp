// Makes the second glyph store, planeglyphs: a glyph for every character of the Basic
// Multilingual Plane that the four blobs do not draw (glyphs/secondstore.h has its layout).
//
//     make_second_store TAIPEI16.pcf.gz UNIFONT.hex OUTPUT
//
// The traditional hanzi come from the public-domain 16 x 15 Big5 font "taipei16", read through
// FreeType and mapped to Unicode by the system's iconv; every other character from GNU Unifont's
// unifont.hex, its 16 x 16 glyphs as they are and its 8 x 16 ones in the middle of the cell.
#include "glyphs/glyphstore.h"
#include "text/gbcode.h"
#include "tools/cell_glyph.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 16;
constexpr int kGlyphBytes = 32;
constexpr char32_t kPlaneSize = 0x10000;
// The row under which the GB2312 glyphs stand: guob16's ascent. taipei16's hanzi, one row
// shorter, centre on guob16's when they share it, as a comparison of the thousands of hanzi the
// two fonts both have shows; Unifont's glyphs stand on it already.
constexpr int kBaseline = 14;

using Glyph = std::array<unsigned char, kGlyphBytes>;
using Plane = std::vector<std::optional<Glyph>>;

// What the store leaves to others or to the stand-in: ASCII and the controls, which never reach
// it; the surrogates and the private use area, which name no character anyone can know the look
// of; U+FFFD, a character lost before the text came here, which the stand-in shows as it shows a
// byte that is no character; and whatever the blobs draw.
bool keptOut(char32_t ch) {
    if (ch < 0xA0 || (ch >= 0xD800 && ch <= 0xF8FF) || ch == 0xFFFD)
        return true;
    const std::uint16_t code = CodeOfUnicode(ch);
    return code != 0 && !IsSkippedRow(static_cast<unsigned char>(code >> 8));
}

bool isIdeograph(char32_t ch) {
    return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A row of an eight-pixel glyph (the leftmost pixel in the high bit) as a row of the cell:
// in its middle, columns 4 to 11. But the pieces that join their neighbours go on to the cell's
// sides, as the GB2312 glyphs of the same pieces do: a box-drawing stroke that reaches a side of
// its glyph reaches that side of the cell (not a diagonal's, whose ends are points), and a
// block element, a part of the cell, is drawn twice as wide.
unsigned narrowRow(char32_t ch, unsigned char row) {
    if (ch >= 0x2580 && ch <= 0x259F) {
        unsigned doubled = 0;
        for (int x = 0; x < 8; ++x)
            if (row & (0x80 >> x))
                doubled |= 0xC000u >> (2 * x);
        return doubled;
    }
    unsigned word = static_cast<unsigned>(row) << 4;
    if (ch >= 0x2500 && ch <= 0x257F && !(ch >= 0x2571 && ch <= 0x2573)) {
        if (row & 0x80)
            word |= 0xF000;
        if (row & 0x01)
            word |= 0x000F;
    }
    return word;
}

// One line of unifont.hex, "XXXX:" and 32 or 64 hex digits, into the plane; false when it is
// none. Characters past the plane are passed over.
bool readHexLine(const std::string& line, Plane& plane) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon < 4)
        return false;
    char32_t ch = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        const int digit = hexDigit(line[i]);
        if (digit < 0)
            return false;
        ch = ch << 4 | static_cast<char32_t>(digit);
    }
    const std::string digits = line.substr(colon + 1);
    if (digits.size() != 32 && digits.size() != 64)
        return false;
    std::vector<unsigned char> rows;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]), low = hexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        rows.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    if (ch >= kPlaneSize)
        return true;
    Glyph glyph{};
    for (int r = 0; r < kCell; ++r) {
        const unsigned word = rows.size() == kGlyphBytes ? rows[2 * r] << 8 | rows[2 * r + 1]
                                                         : narrowRow(ch, rows[r]);
        glyph[2 * r] = static_cast<unsigned char>(word >> 8);
        glyph[2 * r + 1] = static_cast<unsigned char>(word);
    }
    plane[ch] = glyph;
    return true;
}

bool readUnifont(const char* path, Plane& plane) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "make_second_store: cannot read %s\n", path);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (!line.empty() && !readHexLine(line, plane)) {
            std::fprintf(stderr, "make_second_store: %s:%d is no glyph of unifont.hex\n", path,
                         number);
            return false;
        }
    return true;
}

// The character of a Big5 code, or 0 when it is none.
char32_t big5Character(iconv_t converter, FT_ULong code) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    unsigned char decoded[8] = {};
    char* in = bytes;
    std::size_t inLeft = sizeof bytes;
    char* out = reinterpret_cast<char*>(decoded);
    std::size_t outLeft = sizeof decoded;
    if (code < 0x8140 || code > 0xFFFF ||
        iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof decoded - outLeft != 4)
        return 0;
    return static_cast<char32_t>(decoded[0] | decoded[1] << 8 | decoded[2] << 16 |
                                 decoded[3] << 24);
}

// The hanzi of taipei16 over Unifont's, each character from its first Big5 code.
bool readTaipei(const char* path, Plane& plane) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path, 0, &face) != 0) {
        std::fprintf(stderr, "make_second_store: cannot read the font %s\n", path);
        return false;
    }
    const iconv_t converter = iconv_open("UTF-32LE", "BIG5");
    bool read = converter != reinterpret_cast<iconv_t>(-1);
    if (!read)
        std::perror("make_second_store: iconv_open BIG5");
    else if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 ||
             FT_Set_Pixel_Sizes(face, 0, kCell) != 0) {
        std::fprintf(stderr, "make_second_store: %s is not a 16-pixel Big5 font\n", path);
        read = false;
    }
    std::vector<bool> taken(kPlaneSize);
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); read && index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        const char32_t ch = big5Character(converter, code);
        if (!isIdeograph(ch) || taken[ch])
            continue;
        Glyph glyph{};
        if (tools::RenderCellGlyph(face, code, kBaseline, kCell, kCell, 2, glyph.data())) {
            plane[ch] = glyph;
            taken[ch] = true;
        }
    }
    if (converter != reinterpret_cast<iconv_t>(-1))
        iconv_close(converter);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return read;
}

// The presence words, then the glyphs of the characters present.
std::vector<unsigned char> storeBytes(const Plane& plane) {
    std::vector<unsigned char> bytes(kPlaneSize / 8);
    for (char32_t ch = 0; ch < kPlaneSize; ++ch) {
        if (!plane[ch] || keptOut(ch))
            continue;
        // Word ch / 64, least significant byte first: byte ch / 8, bit ch % 8.
        bytes[ch / 8] |= static_cast<unsigned char>(1u << (ch % 8));
        bytes.insert(bytes.end(), plane[ch]->begin(), plane[ch]->end());
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_second_store TAIPEI16.pcf.gz UNIFONT.hex OUTPUT\n");
        return 2;
    }
    Plane plane(kPlaneSize);
    if (!readUnifont(argv[2], plane) || !readTaipei(argv[1], plane))
        return 1;
    const auto bytes = storeBytes(plane);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_second_store: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
