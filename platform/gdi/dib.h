// Device-independent bitmaps turned into 32-bit pixels through their colour tables.
#pragma once

#include "base/pixel_buffer.h"
#include "gdi/winbitmaps.h"

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct DibFormat {
    int width = 0;
    int height = 0; // always positive
    bool topDown = false;
    int bitCount = 0;
    std::size_t stride = 0; // bytes a row, a multiple of 4
    int colourCount = 0;    // entries of the colour table
};

// Nothing for a header this layer cannot read: no compression, one plane, 1, 4, 8, 24 or 32
// bits a pixel, and no more than 32767 pixels either way.
std::optional<DibFormat> FormatOf(const BITMAPINFOHEADER& header);

// Converts the rows of `bits` into `target` (format.width x format.height). `colours` holds
// the colour table; indices past its end give black.
void ConvertDib(const DibFormat& format, const BYTE* bits, std::span<const RGBQUAD> colours,
                PixelBuffer& target);

} // namespace platform
