// Makes the startup picture resources/initmsg.bmp and the program's icon resources/tavu.ico
// from data of our own: the UI font (resources/uifont) for Latin letters and the glyph store
// (resources/fontfile0 to fontfile3) for hanzi. Both are drawn in the 16 standard colours.
//
//   make_pictures RESOURCE_DIRECTORY OUTPUT_DIRECTORY
//
// initmsg.bmp: 156 x 113 pixels, 4 bits a pixel, uncompressed, rows bottom-up; a
// BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER whose fields after biCompression are all 0, and
// the 16-colour table.
// tavu.ico: one 32 x 32 image of 16 colours; its header's height is 64 (colour rows and AND
// mask rows), followed by the same table, the colour rows and the mask, both bottom-up.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 16 standard colours, in the order of the colour table.
enum Colour : std::uint8_t {
    kBlack,
    kDarkRed,
    kDarkGreen,
    kDarkYellow,
    kDarkBlue,
    kDarkMagenta,
    kDarkCyan,
    kDarkGrey,
    kLightGrey,
    kRed,
    kGreen,
    kYellow,
    kBlue,
    kMagenta,
    kCyan,
    kWhite,
};

constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {128, 128, 128},
    {192, 192, 192},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture of colour indices, with the few drawing operations the two images need. Drawing
// outside it is cut off.
class Canvas {
  public:
    Canvas(int width, int height, Colour background)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width * height), background) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    void plot(int x, int y, Colour colour) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    }
    void fill(int left, int top, int width, int height, Colour colour) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                plot(x, y, colour);
    }
    void frame(int left, int top, int width, int height, Colour colour) {
        fill(left, top, width, 1, colour);
        fill(left, top + height - 1, width, 1, colour);
        fill(left, top, 1, height, colour);
        fill(left + width - 1, top, 1, height, colour);
    }
    // A bitmap of `rows` rows of `width` bits, each row `rowBytes` bytes with its leftmost pixel
    // in the high bit, every set bit drawn as a `scale` x `scale` block.
    void stamp(const std::uint8_t* bits, int width, int rows, int rowBytes, int left, int top,
               int scale, Colour colour) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                if (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8)))
                    fill(left + x * scale, top + y * scale, scale, scale, colour);
    }

  private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// The UI font file (its layout is written down in make_ui_font.cpp).
class UiFont {
  public:
    static std::optional<UiFont> read(const std::string& path) {
        UiFont font;
        font.bytes_ = readFile(path);
        const Bytes& b = font.bytes_;
        if (b.size() < kHeader ||
            std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "VUIF")
            return std::nullopt;
        const std::size_t glyphs = static_cast<std::size_t>(b[6] - b[5] + 1);
        if (b[6] < b[5] || b[11] != 1 || b.size() != kHeader + glyphs * b[8])
            return std::nullopt;
        return font;
    }

    int cellWidth() const { return bytes_[7]; }
    int glyphHeight() const { return bytes_[8]; }
    int textWidth(std::string_view text, int scale) const {
        return static_cast<int>(text.size()) * cellWidth() * scale;
    }

    void draw(Canvas& canvas, std::string_view text, int left, int top, int scale,
              Colour colour) const {
        for (const char c : text) {
            const auto character = static_cast<unsigned char>(c);
            if (character >= bytes_[5] && character <= bytes_[6]) {
                const std::uint8_t* glyph =
                    bytes_.data() + kHeader +
                    static_cast<std::size_t>((character - bytes_[5]) * glyphHeight());
                canvas.stamp(glyph, cellWidth(), glyphHeight(), 1, left, top, scale, colour);
            }
            left += cellWidth() * scale;
        }
    }

  private:
    static constexpr std::size_t kHeader = 12;
    Bytes bytes_;
};

// The four glyph blobs put end to end.
class GlyphStore {
  public:
    static constexpr int kSide = 16;

    static std::optional<GlyphStore> read(const std::string& directory) {
        GlyphStore store;
        for (int blob = 0; blob < 4; ++blob) {
            const Bytes bytes = readFile(directory + "/fontfile" + std::to_string(blob));
            store.bytes_.insert(store.bytes_.end(), bytes.begin(), bytes.end());
        }
        if (store.bytes_.size() != kGlyphs * kGlyphBytes)
            return std::nullopt;
        return store;
    }

    // Draws the hanzi of GB2312 code `code` (row byte high, cell byte low).
    void draw(Canvas& canvas, std::uint16_t code, int left, int top, int scale,
              Colour colour) const {
        canvas.stamp(glyph(code), kSide, kSide, 2, left, top, scale, colour);
    }

  private:
    static constexpr std::size_t kGlyphs = 7426;
    static constexpr std::size_t kGlyphBytes = 32;

    // Only the hanzi rows 0xB0 to 0xF7 are asked for here; they follow the 658 glyphs of the
    // symbol rows.
    const std::uint8_t* glyph(std::uint16_t code) const {
        const int row = code >> 8, cell = code & 0xFF;
        const auto number = static_cast<std::size_t>(658 + (row - 0xB0) * 94 + (cell - 0xA1));
        return bytes_.data() + number * kGlyphBytes;
    }

    Bytes bytes_;
};

// GB2312 codes of the hanzi drawn.
constexpr std::uint16_t kZhong = 0xD6D0; // 中
constexpr std::uint16_t kWen = 0xCEC4;   // 文
constexpr std::uint16_t kYue = 0xD4C4;   // 阅
constexpr std::uint16_t kDu = 0xB6C1;    // 读

// The startup picture: a title page with a double rule for a frame, a red seal, the program's
// name and the words "reading Chinese" in hanzi as the viewer draws them, red on white.
Canvas drawTitlePicture(const UiFont& font, const GlyphStore& glyphs) {
    Canvas canvas(156, 113, kWhite);
    canvas.frame(0, 0, 156, 113, kDarkBlue);
    canvas.frame(2, 2, 152, 109, kDarkBlue);

    // The seal: a red block with 读 cut out of it in white, as a reader's chop.
    canvas.fill(9, 12, 36, 36, kRed);
    glyphs.draw(canvas, kDu, 11, 14, 2, kWhite);

    // The name, twice the font's size, with a shadow, and a rule under it.
    const std::string_view name = "Vantrel";
    const int nameLeft = 51;
    font.draw(canvas, name, nameLeft + 1, 13, 2, kLightGrey);
    font.draw(canvas, name, nameLeft, 12, 2, kDarkBlue);
    canvas.fill(nameLeft, 44, font.textWidth(name, 2) - 4, 2, kRed);

    // 中文阅读, a little wider apart than the viewer sets them, to sit as a subtitle.
    const std::uint16_t reading[] = {kZhong, kWen, kYue, kDu};
    for (int i = 0; i < 4; ++i)
        glyphs.draw(canvas, reading[i], 44 + i * 18, 60, 1, kRed);

    const std::string_view line = "GB2312 text viewer";
    font.draw(canvas, line, (156 - font.textWidth(line, 1)) / 2, 86, 1, kBlack);
    return canvas;
}

// An icon's colours and its mask, in which white lets the background show through. Where it
// does, the colours are black, since Windows combines them with the screen by exclusive or.
struct Icon {
    Canvas colours{32, 32, kBlack};
    Canvas mask{32, 32, kWhite};
};

// The icon: a page with a folded corner and a shadow, 文 on it in red; what lies around the
// page is transparent.
Icon drawIcon(const GlyphStore& glyphs) {
    Icon icon;
    const int left = 3, top = 1, width = 25, height = 29, fold = 7;
    auto paint = [&](int x, int y, Colour colour) {
        icon.colours.plot(x, y, colour);
        icon.mask.plot(x, y, kBlack);
    };
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const int intoFold = x - (left + width - fold) - (y - top);
            if (intoFold > 0)
                continue; // cut off by the fold
            const bool edge = x == left || y == top || x == left + width - 1 ||
                              y == top + height - 1 || intoFold == 0;
            paint(x, y, edge ? kBlack : kWhite);
        }
    for (int i = 0; i < fold; ++i) // the folded-over corner
        for (int j = 0; j <= i; ++j)
            paint(left + width - fold + j, top + i, j == 0 || i == fold - 1 ? kBlack : kLightGrey);
    for (int i = 0; i < height; ++i) // the shadow right and below
        paint(left + width, top + 1 + i, kDarkGrey);
    for (int i = 0; i < width; ++i)
        paint(left + 1 + i, top + height, kDarkGrey);
    // Drawn twice a pixel apart, so that its strokes hold up at this size.
    glyphs.draw(icon.colours, kWen, left + 3, top + 7, 1, kRed);
    glyphs.draw(icon.colours, kWen, left + 4, top + 7, 1, kRed);
    return icon;
}

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColourTableSize = 16 * 4;

// A BITMAPINFOHEADER of 4 bits a pixel with `storedRows` rows, every later field 0.
void putInfoHeader(Bytes& out, int width, int storedRows) {
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(storedRows));
    put16(out, 1); // planes
    put16(out, 4); // bits a pixel
    for (int field = 0; field < 6; ++field)
        put32(out, 0); // uncompressed; size, resolution and colour counts left to the reader
}

void putColourTable(Bytes& out) {
    for (const auto& [red, green, blue] : kPalette) {
        out.push_back(blue);
        out.push_back(green);
        out.push_back(red);
        out.push_back(0);
    }
}

std::size_t stride(int width, int bitCount) {
    return static_cast<std::size_t>((width * bitCount + 31) / 32 * 4);
}

// Rows bottom-up, padded to four bytes, the leftmost pixel in the high bits.
void putRows(Bytes& out, const Canvas& canvas, int bitCount) {
    for (int y = canvas.height() - 1; y >= 0; --y) {
        Bytes row(stride(canvas.width(), bitCount), 0);
        for (int x = 0; x < canvas.width(); ++x) {
            const int bit = x * bitCount;
            const int value = bitCount == 1 ? int{canvas.at(x, y) == kWhite} : int{canvas.at(x, y)};
            row[static_cast<std::size_t>(bit / 8)] |=
                static_cast<std::uint8_t>(value << (8 - bitCount - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

Bytes bmpFile(const Canvas& picture) {
    constexpr std::uint32_t kFileHeaderSize = 14;
    const std::uint32_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;
    const auto pixelBytes = static_cast<std::uint32_t>(stride(picture.width(), 4) *
                                                       static_cast<std::size_t>(picture.height()));
    Bytes out{'B', 'M'};
    put32(out, pixelsAt + pixelBytes);
    put32(out, 0); // reserved
    put32(out, pixelsAt);
    putInfoHeader(out, picture.width(), picture.height());
    putColourTable(out);
    putRows(out, picture, 4);
    return out;
}

Bytes icoFile(const Icon& icon) {
    constexpr std::uint32_t kImageAt = 6 + 16;
    const int width = icon.colours.width(), height = icon.colours.height();
    const auto imageBytes = static_cast<std::uint32_t>(kInfoHeaderSize + kColourTableSize +
                                                       (stride(width, 4) + stride(width, 1)) *
                                                           static_cast<std::size_t>(height));
    Bytes out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon
    put16(out, 1); // one image
    out.push_back(static_cast<std::uint8_t>(width));
    out.push_back(static_cast<std::uint8_t>(height));
    out.push_back(16); // colours
    out.push_back(0);  // reserved
    put16(out, 1);     // planes
    put16(out, 4);     // bits a pixel
    put32(out, imageBytes);
    put32(out, kImageAt);
    putInfoHeader(out, width, 2 * height);
    putColourTable(out);
    putRows(out, icon.colours, 4);
    putRows(out, icon.mask, 1);
    return out;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures RESOURCE_DIRECTORY OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string resources = argv[1], output = argv[2];
    const auto font = UiFont::read(resources + "/uifont");
    const auto glyphs = GlyphStore::read(resources);
    if (!font || !glyphs) {
        std::fprintf(stderr, "make_pictures: %s lacks a readable uifont or fontfile0 to 3\n",
                     resources.c_str());
        return 1;
    }
    const bool written =
        writeFile(output + "/initmsg.bmp", bmpFile(drawTitlePicture(*font, *glyphs))) &&
        writeFile(output + "/tavu.ico", icoFile(drawIcon(*glyphs)));
    return written ? 0 : 1;
}
