// The device-independent bitmap that BMP and ICO files carry: a BITMAPINFOHEADER (or a longer
// header that begins like one), its colour table, and rows of pixels, each padded to a multiple
// of four bytes. Shared by the BMP and ICO readers, which differ only in what surrounds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// What biHeight counts: the image's rows, or (in an icon) the colour rows and the mask rows
// together, which makes it twice the image's height.
enum class DibRows { Image, ImageAndMask };

struct DibLayout {
    int width = 0;
    int height = 0; // rows of the image, always positive
    bool topDown = false;
    int bitCount = 0;
    std::size_t stride = 0; // bytes a stored row
    // 0x00RRGGBB for every index the bit count can name; entries the file leaves out are black.
    std::vector<std::uint32_t> palette;
    std::size_t headerAndTableSize = 0; // where the header and its colour table end

    std::size_t pixelBytes() const { return stride * static_cast<std::size_t>(height); }
};

// Sides above this are refused: no file of ours comes near, and a lying header must not make
// us allocate gigabytes.
constexpr int kLargestDibSide = 32767;

// The layout described by the header at the start of `dib`, whose colour table must lie inside
// `dib` too. Nothing for what the layer does not read: a compressed bitmap, more than one plane,
// a bit count other than 1, 4, 8, 24 or 32, a side of 0 or above kLargestDibSide, a colour
// table longer than the bit count allows.
std::optional<DibLayout> ReadDibLayout(std::span<const std::uint8_t> dib, DibRows rows);

// The pixels of `bits` as 0x00RRGGBB, rows top-down; a 32-bit pixel keeps its fourth byte in
// the top byte. Nothing when `bits` is shorter than layout.pixelBytes().
std::optional<std::vector<std::uint32_t>> DecodeDibPixels(const DibLayout& layout,
                                                          std::span<const std::uint8_t> bits);

} // namespace platform
