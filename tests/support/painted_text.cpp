#include "tests/support/painted_text.h"

#include "glyphs/charcode.h"
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"

#include <sstream>

namespace testing_support {

std::vector<short> GlyphsOfLine(const std::string& bytes, std::size_t at, int width) {
    std::vector<short> glyphs;
    while (static_cast<int>(glyphs.size()) < width && at < bytes.size() && bytes[at] != '\r') {
        char ch1 = bytes[at], ch2;
        if (static_cast<unsigned char>(ch1) >= 0xA1) {
            if (at + 1 >= bytes.size())
                break;
            ch2 = bytes[at + 1];
            at += 2;
        } else {
            map(&ch1, &ch2);
            at += 1;
        }
        glyphs.push_back(order(ch1, ch2));
    }
    return glyphs;
}

std::vector<std::uint32_t> ExpectedClient(const std::string& bytes, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, kPaper);
    if (!FileOpen)
        return pixels;
    for (int n = 0; nTopLine + n < nTotalLine - 1 && n < nLinePerScreen; ++n) {
        const auto glyphs = GlyphsOfLine(bytes, fpLine[nTopLine + n], nCharPerLine);
        for (std::size_t k = 0; k < glyphs.size(); ++k) {
            const BYTE* glyph = FindGlyph(glyphs[k]);
            for (int row = 0; row < 16; ++row)
                for (int col = 0; col < 16; ++col) {
                    const int x = static_cast<int>(k) * 16 + col, y = n * 18 + row;
                    const bool ink = glyph[row * 2 + col / 8] & (0x80 >> (col % 8));
                    if (x < width && y < height && ink)
                        pixels[static_cast<std::size_t>(y) * width + x] = kInk;
                }
        }
    }
    return pixels;
}

std::string DifferenceFromExpected(const std::string& bytes, const std::vector<std::uint32_t>& pixels,
                                   int width, int height) {
    const auto want = ExpectedClient(bytes, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y) * width + x;
            if (pixels[i] != want[i]) {
                std::ostringstream what;
                what << "pixel (" << x << ", " << y << ") is " << std::hex << pixels[i] << ", not "
                     << want[i];
                return what.str();
            }
        }
    return {};
}

} // namespace testing_support
