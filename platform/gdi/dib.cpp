/*
 * Checks a bitmap header once, then expands the rows it describes into 32-bit 0x00RRGGBB pixels.
 * FormatOf bounds the sides and works out row order, stride and table length; ConvertDib relies on
 * those numbers without checking them again, so a format has to come from FormatOf and `bits` has
 * to hold stride * height bytes. The bit depth picks a row converter, and convertRows calls it
 * once for every stored row, dealing with the row order so that the converters need not know it.
 */
#include "gdi/dib.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr int kLargestSide = 32767;
// Caps the area apart from the sides: 32767 x 512 passes, 32767 x 513 does not.
constexpr long long kMostPixels = 16LL * 1024 * 1024;

using Palette = std::array<std::uint32_t, 256>;

// The result has 256 entries whatever the table's length, so a source byte can index it without a
// range check.
Palette paletteOf(std::span<const RGBQUAD> colours) {
    Palette palette{}; // indices past the table give black
    for (std::size_t i = 0; i < colours.size() && i < palette.size(); ++i)
        palette[i] = (static_cast<std::uint32_t>(colours[i].rgbRed) << 16) |
                     (static_cast<std::uint32_t>(colours[i].rgbGreen) << 8) | colours[i].rgbBlue;
    return palette;
}

// Every source byte holds `PerByte` pixels; a table gives the pixels of each byte value, so a
// row costs one copy of a few bytes for every source byte.
template <int PerByte> struct ByteTable {
    static constexpr int kBits = 8 / PerByte;
    std::array<std::array<std::uint32_t, PerByte>, 256> pixels;

    explicit ByteTable(const Palette& palette) {
        for (int value = 0; value < 256; ++value)
            for (int i = 0; i < PerByte; ++i) {
                // With two pixels a byte the shifts are 4 and then 0, so the value 0x3A gives
                // palette[3] followed by palette[10].
                const int shift = 8 - kBits * (i + 1); // leftmost pixel in the high bits
                pixels[value][i] = palette[(value >> shift) & ((1 << kBits) - 1)];
            }
    }

    void convertRow(const BYTE* source, std::uint32_t* row, int width) const {
        const int whole = width / PerByte;
        for (int i = 0; i < whole; ++i)
            std::memcpy(row + i * PerByte, pixels[source[i]].data(), sizeof(pixels[0]));
        // A row may end inside a byte. For width 10 at 8 pixels a byte, one byte is copied whole
        // and 2 pixels come from the next; copying all 8 would write past the end of the row.
        if (const int rest = width % PerByte; rest > 0)
            std::memcpy(row + whole * PerByte, pixels[source[whole]].data(),
                        static_cast<std::size_t>(rest) * sizeof(std::uint32_t));
    }
};

// The bytes of a pixel are stored blue, green, red. At 4 bytes a pixel the last one is skipped, so
// the top byte of the result is 0.
void convertTrueColourRow(const BYTE* source, std::uint32_t* row, int width, int bytesPerPixel) {
    for (int x = 0; x < width; ++x, source += bytesPerPixel)
        row[x] = (static_cast<std::uint32_t>(source[2]) << 16) |
                 (static_cast<std::uint32_t>(source[1]) << 8) | source[0];
}

template <class RowConverter>
void convertRows(const DibFormat& format, const BYTE* bits, PixelBuffer& target,
                 const RowConverter& convertRow) {
    for (int r = 0; r < format.height; ++r) {
        // Bottom-up bitmaps store the lowest row first: with height 3, stored row 0 goes to y = 2.
        const int y = format.topDown ? r : format.height - 1 - r;
        convertRow(bits + format.stride * static_cast<std::size_t>(r), target.row(y));
    }
}

} // namespace

std::optional<DibFormat> FormatOf(const BITMAPINFOHEADER& header) {
    const int bitCount = header.biBitCount;
    const bool knownDepth =
        bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || !knownDepth ||
        header.biCompression != BI_RGB)
        return std::nullopt;
    const long long width = header.biWidth;
    // Widened before the sign is changed, because negating the smallest 32-bit value would
    // overflow an int.
    const long long height =
        header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        width * height > kMostPixels)
        return std::nullopt;

    DibFormat format;
    format.width = static_cast<int>(width);
    format.height = static_cast<int>(height);
    format.topDown = header.biHeight < 0;
    format.bitCount = bitCount;
    // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, which round up to
    // 8 units, or 32 bytes.
    format.stride = static_cast<std::size_t>((width * bitCount + 31) / 32 * 4);
    if (bitCount <= 8) {
        const DWORD full = 1u << bitCount;
        // A count of 0 means a full table, and one above full is cut to it: a 4-bit header that
        // says 20 gets 16. True-colour formats keep 0.
        format.colourCount = static_cast<int>(
            header.biClrUsed != 0 && header.biClrUsed < full ? header.biClrUsed : full);
    }
    return format;
}

void ConvertDib(const DibFormat& format, const BYTE* bits, std::span<const RGBQUAD> colours,
                PixelBuffer& target) {
    const int width = format.width;
    const Palette palette = paletteOf(colours);
    switch (format.bitCount) {
    case 1: {
        const ByteTable<8> table(palette);
        convertRows(format, bits, target, [&](const BYTE* from, std::uint32_t* to) {
            table.convertRow(from, to, width);
        });
        break;
    }
    case 4: {
        const ByteTable<2> table(palette);
        convertRows(format, bits, target, [&](const BYTE* from, std::uint32_t* to) {
            table.convertRow(from, to, width);
        });
        break;
    }
    case 8:
        convertRows(format, bits, target, [&](const BYTE* from, std::uint32_t* to) {
            for (int x = 0; x < width; ++x)
                to[x] = palette[from[x]];
        });
        break;
    // FormatOf leaves only 24 and 32 bits for this branch, so a pixel takes 3 or 4 bytes.
    default:
        convertRows(format, bits, target, [&](const BYTE* from, std::uint32_t* to) {
            convertTrueColourRow(from, to, width, format.bitCount / 8);
        });
        break;
    }
}

} // namespace platform
