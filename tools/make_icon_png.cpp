// Makes the program's icon for a desktop's icon theme: the 32 x 32 icon of an ICO file, each
// pixel grown into a SCALE x SCALE block (no smoothing: the icon was drawn pixel by pixel), as
// an RGBA PNG, transparent where the icon's mask lets the background show.
//
//   make_icon_png ICON.ico SCALE OUTPUT.png
#include "platform/gdi/ico_file.h"

#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::optional<platform::IcoImage> readIcon(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return platform::ParseIcoFile(bytes);
}

// Rows of R, G, B, A bytes, top-down.
std::vector<png_byte> scaledRgba(const platform::IcoImage& icon, int scale) {
    const int side = platform::IcoImage::kSize * scale;
    std::vector<png_byte> rgba;
    rgba.reserve(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t pixel = icon.at(x / scale, y / scale);
            for (const int shift : {16, 8, 0, 24})
                rgba.push_back(static_cast<png_byte>(pixel >> shift));
        }
    return rgba;
}

bool writePng(const char* path, const std::vector<png_byte>& rgba, int side) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) == 0) {
        std::remove(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int scale = 0;
    const std::string_view scaleText = argc == 4 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), scale);
    if (argc != 4 || error != std::errc{} || end != scaleText.data() + scaleText.size() ||
        scale < 1 || scale > 16) {
        std::fputs("usage: make_icon_png ICON.ico SCALE OUTPUT.png (SCALE 1 to 16)\n", stderr);
        return 2;
    }
    const auto icon = readIcon(argv[1]);
    if (!icon) {
        std::fprintf(stderr, "make_icon_png: %s: not an icon that can be read\n", argv[1]);
        return 1;
    }
    if (!writePng(argv[3], scaledRgba(*icon, scale), platform::IcoImage::kSize * scale)) {
        std::fprintf(stderr, "make_icon_png: %s: cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}
