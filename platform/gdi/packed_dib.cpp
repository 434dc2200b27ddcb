/*
 * Reads a bitmap that lies in memory as header, colour table and rows, field by field from bytes
 * rather than through a struct. ReadDibLayout checks the header and works out where the rows
 * start; the caller cuts out that part and passes it to DecodeDibPixels with the layout. The
 * result is one vector of pixels, top row first, whatever the stored order. Both functions give
 * nothing for input they cannot handle, and the decoder repeats the checks it depends on because a
 * layout can also be filled in by hand.
 */
#include "gdi/packed_dib.h"

#include "gdi/byte_fields.h"

namespace platform {

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kColourEntrySize = 4; // blue, green, red, reserved
constexpr std::uint32_t kUncompressed = 0;
// A true-colour bitmap may still carry a table (a hint for palette displays); we skip it, but
// no more than this many entries.
constexpr std::uint32_t kLongestTable = 256;

bool knownBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// The signed height of the header as rows of the image and their order; nothing for 0, for an
// icon's odd or negative count, or for a side too large.
bool readHeight(std::int32_t biHeight, DibRows rows, DibLayout& layout) {
    // Held in 64 bits so that the smallest 32-bit height can be negated without overflow.
    std::int64_t height = biHeight;
    layout.topDown = height < 0;
    if (layout.topDown)
        height = -height;
    // An icon's height counts colour and mask rows together: 64 means 32 rows of image, while 63
    // and -64 are refused.
    if (rows == DibRows::ImageAndMask) {
        if (layout.topDown || height % 2 != 0)
            return false;
        height /= 2;
    }
    // Tested after the halving, so the limit applies to the image's own rows.
    if (height <= 0 || height > kLargestDibSide)
        return false;
    layout.height = static_cast<int>(height);
    return true;
}

std::vector<std::uint32_t> readPalette(const ByteFields& fields, std::size_t offset,
                                       std::uint32_t entries, int bitCount) {
    // Sized by what the pixels can index, not by what the file supplies: a 4-bit image with 3
    // entries still gets 16, the rest black. True-colour images get an empty palette.
    const std::size_t indices = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
    std::vector<std::uint32_t> palette(indices, 0);
    for (std::size_t i = 0; i < indices && i < entries; ++i)
        palette[i] = fields.u32(offset + i * kColourEntrySize) & 0x00FFFFFF;
    return palette;
}

// Hands pixelOf a whole stored row, padding included, and the pixel's column. `bits` must hold
// every row and `pixels` must already have width * height entries, since neither is checked here.
template <class PixelOf>
void decodeRows(const DibLayout& layout, std::span<const std::uint8_t> bits,
                std::vector<std::uint32_t>& pixels, const PixelOf& pixelOf) {
    const auto width = static_cast<std::size_t>(layout.width);
    for (int stored = 0; stored < layout.height; ++stored) {
        // The last stored row of a bottom-up bitmap is the top of the picture: with height 3,
        // stored row 2 goes to y = 0.
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        const auto row =
            bits.subspan(static_cast<std::size_t>(stored) * layout.stride, layout.stride);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x)
            out[x] = pixelOf(row, x);
    }
}

} // namespace

std::optional<DibLayout> ReadDibLayout(std::span<const std::uint8_t> dib, DibRows rows) {
    const ByteFields fields(dib);
    const std::uint32_t headerSize = fields.u32(0);
    // Longer headers are accepted and stepped over by their stated size; the fields read below all
    // lie in the first 40 bytes.
    if (headerSize < kInfoHeaderSize || !fields.holds(0, headerSize))
        return std::nullopt;
    DibLayout layout;
    const std::int32_t width = fields.s32(4);
    layout.bitCount = fields.u16(14);
    if (width <= 0 || width > kLargestDibSide || !readHeight(fields.s32(8), rows, layout) ||
        fields.u16(12) != 1 || !knownBitCount(layout.bitCount) || fields.u32(16) != kUncompressed)
        return std::nullopt;
    layout.width = width;
    // Rounds a row up to 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as 16.
    layout.stride =
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.bitCount) + 31) / 32 * 4;

    const std::uint32_t declared = fields.u32(32);
    const std::uint32_t allowed = layout.bitCount <= 8 ? 1u << layout.bitCount : kLongestTable;
    // The limit also keeps the table's size small enough that the multiplication below cannot
    // overflow.
    if (declared > allowed)
        return std::nullopt;
    // A count of 0 means a full table for indexed images but no table for true colour: at 4 bits
    // it stands for 16 entries, or 64 bytes.
    const std::uint32_t entries = declared != 0 || layout.bitCount > 8 ? declared : allowed;
    const std::size_t tableSize = entries * kColourEntrySize;
    if (!fields.holds(headerSize, tableSize))
        return std::nullopt;
    layout.palette = readPalette(fields, headerSize, entries, layout.bitCount);
    layout.headerAndTableSize = headerSize + tableSize;
    return layout;
}

std::optional<std::vector<std::uint32_t>> DecodeDibPixels(const DibLayout& layout,
                                                          std::span<const std::uint8_t> bits) {
    const bool indexed = layout.bitCount <= 8;
    // The palette must cover every index the bits can form, because the lookup below has no range
    // check of its own.
    if (layout.width <= 0 || layout.height <= 0 || bits.size() < layout.pixelBytes() ||
        (indexed && layout.palette.size() < std::size_t{1} << layout.bitCount))
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width) *
                                      static_cast<std::size_t>(layout.height));
    const auto& palette = layout.palette;
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
        const auto bitCount = static_cast<std::size_t>(layout.bitCount);
        const unsigned mask = (1u << bitCount) - 1;
        decodeRows(layout, bits, pixels, [&](std::span<const std::uint8_t> row, std::size_t x) {
            const std::size_t bit = x * bitCount;
            // The leftmost pixel of a byte is in its high bits.
            const std::size_t shift = 8 - bitCount - bit % 8;
            return palette[(row[bit / 8] >> shift) & mask];
        });
        break;
    }
    case 24:
    case 32: {
        const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitCount) / 8;
        decodeRows(layout, bits, pixels, [&](std::span<const std::uint8_t> row, std::size_t x) {
            const std::uint8_t* p = row.data() + x * bytesPerPixel;
            // The fourth byte is kept in the top bits, where the icon reader looks for alpha;
            // 24-bit pixels have 0 there.
            const std::uint32_t fourth = bytesPerPixel == 4 ? p[3] : 0;
            return fourth << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                   static_cast<std::uint32_t>(p[1]) << 8 | p[0];
        });
        break;
    }
    default:
        return std::nullopt;
    }
    return pixels;
}

} // namespace platform
