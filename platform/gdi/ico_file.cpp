/*
 * Reads an icon file in three steps: choose a directory entry, decode its image together with its
 * mask, and scale the result to 32 x 32. ParseIcoFile runs the steps and gives nothing as soon as
 * one of them fails. The bitmap decoding is shared with plain bitmaps through ReadDibLayout and
 * DecodeDibPixels; what is added here is the mask and the alpha rule, which settle for each pixel
 * whether it is drawn.
 */
#include "gdi/ico_file.h"

#include "gdi/byte_fields.h"
#include "gdi/packed_dib.h"

#include <vector>

namespace platform {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kOpaque = 0xFF000000;

struct DirectoryEntry {
    int width = 0, height = 0; // as listed, where 0 stands for 256
    int bitCount = 0;
    std::size_t size = 0, offset = 0;
};

// Entries follow the 6-byte directory header at 16 bytes each, so entry 1 starts at byte 22. The
// caller must have checked that the entry lies within the file.
DirectoryEntry entryAt(const ByteFields& fields, std::size_t index) {
    const std::size_t at = kDirectorySize + index * kEntrySize;
    return {fields.u8(at), fields.u8(at + 1), fields.u16(at + 6), fields.u32(at + 8),
            fields.u32(at + 12)};
}

// The deepest 32 x 32 image, else the first one. The directory's bit count may be 0 in older
// files; the image's own header is what gets decoded either way.
std::optional<DirectoryEntry> chooseEntry(const ByteFields& fields) {
    if (fields.u16(0) != 0 || fields.u16(2) != kIconType)
        return std::nullopt;
    const std::size_t count = fields.u16(4);
    // The whole directory must be present before an entry is read, and a count of 0 would leave no
    // first entry to fall back on.
    if (count == 0 || !fields.holds(kDirectorySize, count * kEntrySize))
        return std::nullopt;
    std::optional<DirectoryEntry> chosen;
    for (std::size_t i = 0; i < count; ++i) {
        const DirectoryEntry entry = entryAt(fields, i);
        const bool fits = entry.width == IcoImage::kSize && entry.height == IcoImage::kSize;
        // The strict comparison keeps the earlier of two equally deep images.
        if (fits && (!chosen || entry.bitCount > chosen->bitCount))
            chosen = entry;
    }
    return chosen ? chosen : entryAt(fields, 0);
}

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> colours; // 0xAARRGGBB
};

// The mask is a 1-bit bitmap of the image's size, stored bottom-up right after the colour
// rows, without a colour table of its own: a set bit decodes to white, the background.
std::optional<std::vector<std::uint32_t>> decodeMask(const DibLayout& image,
                                                     const ByteFields& fields) {
    DibLayout mask;
    mask.width = image.width;
    mask.height = image.height;
    mask.bitCount = 1;
    // One bit a pixel, padded to 4 bytes: width 32 takes 4 bytes a row, width 33 takes 8.
    mask.stride = (static_cast<std::size_t>(image.width) + 31) / 32 * 4;
    mask.palette = {0x000000, 0xFFFFFF};
    const std::size_t maskAt = image.headerAndTableSize + image.pixelBytes();
    return DecodeDibPixels(mask, fields.slice(maskAt, mask.pixelBytes()));
}

// A 32-bit image whose fourth bytes are all 0 carries no alpha; taking them as alpha would make
// the whole icon invisible, so the mask decides instead.
bool hasAlphaChannel(const DibLayout& layout, const std::vector<std::uint32_t>& pixels) {
    if (layout.bitCount != 32)
        return false;
    for (const std::uint32_t pixel : pixels)
        if (pixel >> 24 != 0)
            return true;
    return false;
}

std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> image) {
    const ByteFields fields(image);
    const auto layout = ReadDibLayout(image, DibRows::ImageAndMask);
    if (!layout)
        return std::nullopt;
    auto colours =
        DecodeDibPixels(*layout, fields.slice(layout->headerAndTableSize, layout->pixelBytes()));
    const auto mask = decodeMask(*layout, fields);
    // The mask has to decode even when the alpha channel will be used in its place.
    if (!colours || !mask)
        return std::nullopt;
    const bool alpha = hasAlphaChannel(*layout, *colours);
    for (std::size_t i = 0; i < colours->size(); ++i) {
        std::uint32_t& pixel = (*colours)[i];
        const bool background = alpha ? pixel >> 24 == 0 : (*mask)[i] != 0;
        // Background pixels lose their colour too. With alpha, 0x80FF0000 stays as it is, half
        // transparent; without it, a drawn 0x00FF0000 becomes 0xFFFF0000.
        pixel = background ? 0 : alpha ? pixel : kOpaque | pixel;
    }
    return DecodedImage{layout->width, layout->height, std::move(*colours)};
}

IcoImage scaledTo32(const DecodedImage& image) {
    IcoImage icon;
    for (int y = 0; y < IcoImage::kSize; ++y) {
        // Rounding down keeps the source inside the image: from 48 rows, y = 1 reads row 1, y = 2
        // reads row 3 and y = 31 reads row 46. From 16 rows, each row is read twice.
        const auto sourceY = static_cast<std::size_t>(y * image.height / IcoImage::kSize);
        for (int x = 0; x < IcoImage::kSize; ++x) {
            const auto sourceX = static_cast<std::size_t>(x * image.width / IcoImage::kSize);
            icon.pixels[static_cast<std::size_t>(y * IcoImage::kSize + x)] =
                image.colours[sourceY * static_cast<std::size_t>(image.width) + sourceX];
        }
    }
    return icon;
}

} // namespace

std::optional<IcoImage> ParseIcoFile(std::span<const std::uint8_t> bytes) {
    const ByteFields fields(bytes);
    const auto entry = chooseEntry(fields);
    // The offset and size come from the file, so they are checked against its length before the
    // slice is taken.
    if (!entry || !fields.holds(entry->offset, entry->size))
        return std::nullopt;
    const auto image = decodeImage(fields.slice(entry->offset, entry->size));
    if (!image)
        return std::nullopt;
    return scaledTo32(*image);
}

} // namespace platform
