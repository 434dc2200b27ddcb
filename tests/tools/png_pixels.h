// Reading back the PNG files the tools write, through libpng.
#pragma once

#include "platform/inspection/inspection.h"

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools_testing {

// The file's pixels as 0xAARRGGBB, rows top-down; an image without alpha comes back opaque.
// Nothing when it is not a PNG.
inline std::optional<platform::Image> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_ARGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return std::nullopt;
    platform::Image result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        result.pixels.push_back((std::uint32_t{bytes[i]} << 24) |
                                (std::uint32_t{bytes[i + 1]} << 16) |
                                (std::uint32_t{bytes[i + 2]} << 8) | bytes[i + 3]);
    return result;
}

// The colours alone, as the layer's images hold them (0x00RRGGBB).
inline platform::Image WithoutAlpha(platform::Image image) {
    for (std::uint32_t& pixel : image.pixels)
        pixel &= 0xFFFFFF;
    return image;
}

} // namespace tools_testing
