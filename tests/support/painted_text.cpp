/*
 * Builds the pixels a client area should hold, from a file's bytes and the glyph stores, and
 * compares them with the pixels a test got. GlyphsOfLine cuts bytes into units with the bytewise
 * reader and picks a glyph for each one; PaintedGlyphs then draws the rows of glyphs on white.
 * PaintedLines and ClientFromTable differ only in where their rows start: in strings given by the
 * caller, or at offsets in a line table. ExpectedClient takes those offsets from the program's own
 * view globals, so it describes the view as it stands at the moment of the call.
 */
#include "tests/support/painted_text.h"

#include "glyphs/charcode.h"
#include "glyphs/glyphstore.h"
#include "glyphs/secondstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/encoded_text.h"
#include "text/gbcode.h"

#include <algorithm>

#include <climits>
#include <sstream>

namespace testing_support {

namespace {

// Each row of glyphs drawn as a screen line from the top of a width x height client.
std::vector<std::uint32_t> PaintedGlyphs(const std::vector<std::vector<const BYTE*>>& rows,
                                         int width, int height) {
    // Everything starts as paper, so the gaps between lines and the space past the last glyph need
    // no drawing. The cast comes first so that the product is not computed in int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, kPaper);
    for (std::size_t n = 0; n < rows.size(); ++n)
        for (std::size_t k = 0; k < rows[n].size(); ++k) {
            const BYTE* glyph = rows[n][k];
            for (int row = 0; row < 16; ++row)
                for (int col = 0; col < 16; ++col) {
                    const int x = static_cast<int>(k) * xPixelPerChar + col;
                    const int y = static_cast<int>(n) * yPixelPerChar + row;
                    // A glyph row is two bytes with the leftmost pixel in the top bit: column 10
                    // tests bit 0x20 of byte row * 2 + 1.
                    const bool ink = glyph[row * 2 + col / 8] & (0x80 >> (col % 8));
                    // Clipping each pixel lets a row be longer than the client is wide, and a
                    // glyph be cut at the right or bottom edge.
                    if (x < width && y < height && ink)
                        pixels[static_cast<std::size_t>(y) * width + x] = kInk;
                }
        }
    return pixels;
}

// The blobs have no glyphs of the rows 0xA8 to 0xAF, between the symbols and the hanzi.
bool SkippedRow(unsigned row) {
    return row >= 0xA8 && row <= 0xAF;
}

// The encoding, as iconv names it, of a reading that is neither GB2312 nor UTF-8; none for those.
const char* WideEncoding(TEXTREADING reading) {
    switch (reading) {
    case READ_GBK:
    case READ_GBK_MARKED:
        return "GB18030";
    case READ_BIG5:
        return "BIG5";
    case READ_UTF16LE:
    case READ_UTF16LE_MARKED:
        return "UTF-16LE";
    case READ_UTF16BE:
    case READ_UTF16BE_MARKED:
        return "UTF-16BE";
    default:
        return nullptr;
    }
}

// A character of Unicode: its GB2312 code's glyph, or the second store's; ASCII as the design
// draws its single bytes.
const BYTE* GlyphOfCharacter(char32_t ch) {
    // map rewrites the single byte in place as a two-byte code, which order needs to find the
    // glyph.
    if (ch < 0x80) {
        char ch1 = static_cast<char>(ch), ch2 = '\0';
        map(&ch1, &ch2);
        return FindGlyph(order(ch1, ch2));
    }
    // A code of 0 counts as no GB2312 code. Otherwise the high byte is the row and the low byte
    // the cell, so 0xB0A1 is passed on as 0xB0 and 0xA1.
    const std::uint16_t code = CodeOfUnicode(ch);
    return code != 0 && !SkippedRow(code >> 8)
               ? FindGlyph(order(static_cast<char>(code >> 8), static_cast<char>(code)))
               : FindCharGlyph(ch);
}

} // namespace

std::vector<const BYTE*> GlyphsOfLine(const std::string& bytes, std::size_t at, int width,
                                      TEXTREADING reading) {
    std::vector<const BYTE*> glyphs;
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    // A line table starts with offset 0 even when the file opens with a mark; this moves that
    // first line past it, to 3 for marked UTF-8. Later offsets already lie beyond the mark.
    at = std::max(at, ByteWiseTextStart(reading));
    while (static_cast<int>(glyphs.size()) < width && at < bytes.size()) {
        const ByteWiseUnit unit = ByteWiseUnitAt(reading, text, bytes.size(), at);
        // Length 0 is a GB2312 unit cut off by the end of the text, which shows nothing.
        if (unit.length == 0 || unit.lineEnd)
            break;
        char ch1 = bytes[at], ch2 = unit.length > 1 ? bytes[at + 1] : '\0';
        char32_t ch = 0;
        if (WideEncoding(reading) != nullptr) {
            ch = DecodedCharacter(bytes.substr(at, unit.length), WideEncoding(reading));
            glyphs.push_back(ch == U'\uFFFD' ? StandInGlyph : GlyphOfCharacter(ch));
        } else if (ByteWiseUtf8(reading) && unit.length > 1) {
            // A UTF-8 unit longer than one byte has already been found valid, so ch is always set
            // here.
            ByteWiseUtf8Length(text + at, unit.length, &ch);
            glyphs.push_back(GlyphOfCharacter(ch));
        } else if (ByteWiseUtf8(reading) && text[at] >= 0x80) {
            glyphs.push_back(StandInGlyph); // a byte that is no character
        } else if (unit.length > 1 && SkippedRow(text[at])) {
            // A GB2312 code of the skipped rows: its character's glyph of the second store.
            glyphs.push_back(FindCharGlyph(UnicodeOfCode(text[at], text[at + 1])));
        } else {
            // A two-byte unit is already a code and goes to order unchanged; only a single byte
            // has to be mapped to one.
            if (unit.length == 1)
                map(&ch1, &ch2);
            glyphs.push_back(FindGlyph(order(ch1, ch2)));
        }
        at += unit.length;
    }
    return glyphs;
}

std::vector<std::uint32_t> PaintedLines(const std::vector<std::string>& lines, int width,
                                        int height) {
    std::vector<std::vector<const BYTE*>> rows;
    // With no limit on the count, a line's glyphs run to its end or its first line end, and the
    // drawing clips them at the client's width.
    for (const std::string& line : lines)
        rows.push_back(GlyphsOfLine(line, 0, INT_MAX));
    return PaintedGlyphs(rows, width, height);
}

std::vector<std::uint32_t> ClientFromTable(const std::string& bytes,
                                           const std::vector<std::int32_t>& table, int top,
                                           int charsPerLine, TEXTREADING reading, int width,
                                           int height) {
    std::vector<std::vector<const BYTE*>> rows;
    // Only whole lines are drawn: at 18 pixels a line, a height of 100 gives 5 lines and leaves
    // the last 10 rows white. A table that ends sooner leaves the rest white as well.
    for (int n = 0; top + n < static_cast<int>(table.size()) && n < height / yPixelPerChar; ++n)
        rows.push_back(
            GlyphsOfLine(bytes, static_cast<std::size_t>(table[top + n]), charsPerLine, reading));
    return PaintedGlyphs(rows, width, height);
}

std::vector<std::uint32_t> ExpectedClient(const std::string& bytes, int width, int height) {
    // With no file open this stays empty and the expected client is all paper.
    std::vector<std::int32_t> shown;
    if (FileOpen)
        for (int k = nTopLine; k < nTotalLine && k < nTopLine + nLinePerScreen; ++k)
            shown.push_back(fpLine[k]);
    // The offsets collected already begin at the view's top line, so the top passed on is 0, not
    // nTopLine.
    return ClientFromTable(bytes, shown, 0, nCharPerLine, FileReading, width, height);
}

std::string FirstDifference(const std::vector<std::uint32_t>& expected,
                            const std::vector<std::uint32_t>& pixels, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Both vectors must hold at least width * height pixels, as their sizes are not
            // checked.
            const auto i = static_cast<std::size_t>(y) * width + x;
            if (pixels[i] != expected[i]) {
                std::ostringstream what;
                what << "pixel (" << x << ", " << y << "), in screen line " << y / yPixelPerChar
                     << " cell " << x / xPixelPerChar << ", is " << std::hex << pixels[i]
                     << ", not " << expected[i];
                return what.str();
            }
        }
    return {};
}

std::string DifferenceFromExpected(const std::string& bytes,
                                   const std::vector<std::uint32_t>& pixels, int width,
                                   int height) {
    return FirstDifference(ExpectedClient(bytes, width, height), pixels, width, height);
}

} // namespace testing_support
