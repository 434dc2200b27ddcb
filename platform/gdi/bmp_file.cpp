#include "gdi/bmp_file.h"

#include "gdi/byte_fields.h"
#include "gdi/packed_dib.h"

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

} // namespace

std::optional<BmpImage> ParseBmpFile(std::span<const std::uint8_t> bytes) {
    const ByteFields fields(bytes);
    if (!fields.holds(0, kFileHeaderSize) || fields.u8(0) != 'B' || fields.u8(1) != 'M')
        return std::nullopt;
    const auto layout = ReadDibLayout(bytes.subspan(kFileHeaderSize), DibRows::Image);
    if (!layout)
        return std::nullopt;
    // The pixels may lie anywhere after the colour table, but not over it. The file's own size
    // field is not trusted: writers are known to get it wrong, and the pixels' end is what
    // counts.
    const std::size_t pixelsAt = fields.u32(10);
    if (pixelsAt < kFileHeaderSize + layout->headerAndTableSize ||
        !fields.holds(pixelsAt, layout->pixelBytes()))
        return std::nullopt;
    auto pixels = DecodeDibPixels(*layout, fields.slice(pixelsAt, layout->pixelBytes()));
    if (!pixels)
        return std::nullopt;
    if (layout->bitCount == 32) // the fourth byte is no part of a BMP's colour
        for (auto& pixel : *pixels)
            pixel &= 0x00FFFFFF;
    return BmpImage{layout->width, layout->height, std::move(*pixels)};
}

} // namespace platform
