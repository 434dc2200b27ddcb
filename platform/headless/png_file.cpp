#include "headless/png_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The rows as libpng takes them, with the palette they index into when the picture has 256
// colours or fewer: a page of the viewer has two, so its rows are a bit a pixel and a
// twenty-fourth of the bytes to compress; any other picture is 8-bit RGB.
struct Rows {
    std::vector<png_color> palette; // empty: RGB
    int bitDepth = 8;
    std::size_t rowBytes = 0;
    std::vector<png_byte> bytes;
};

// The picture's colours in the order they first appear; empty when there are more than 256. A
// page of the viewer has two, which one pass with no branch in it confirms.
std::vector<std::uint32_t> fewColours(const ImageView& image) {
    const std::uint32_t first = image.pixels[0];
    std::optional<std::uint32_t> second;
    std::size_t strays = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.row(y);
        if (!second)
            if (const auto other = std::find_if(row, row + image.width,
                                                [&](std::uint32_t p) { return p != first; });
                other != row + image.width)
                second = *other;
        const std::uint32_t other = second.value_or(first);
        for (int x = 0; x < image.width; ++x)
            strays += (row[x] != first) & (row[x] != other);
    }
    if (strays == 0)
        return second ? std::vector<std::uint32_t>{first, *second}
                      : std::vector<std::uint32_t>{first};
    std::vector<std::uint32_t> colours;
    std::uint32_t last = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.row(y)[x];
            if (!colours.empty() && pixel == last)
                continue;
            last = pixel;
            if (std::find(colours.begin(), colours.end(), pixel) != colours.end())
                continue;
            if (colours.size() == 256)
                return {};
            colours.push_back(pixel);
        }
    return colours;
}

Rows indexedRows(const ImageView& image, const std::vector<std::uint32_t>& colours) {
    Rows rows;
    for (const std::uint32_t colour : colours)
        rows.palette.push_back({static_cast<png_byte>(colour >> 16),
                                static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)});
    while (rows.bitDepth > 1 && (1u << rows.bitDepth / 2) >= colours.size())
        rows.bitDepth /= 2;
    const int perByte = 8 / rows.bitDepth;
    rows.rowBytes = (static_cast<std::size_t>(image.width) + perByte - 1) / perByte;
    rows.bytes.resize(rows.rowBytes * image.height);
    std::uint32_t last = colours.front();
    unsigned index = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* pixel = image.row(y);
        png_byte* out = rows.bytes.data() + rows.rowBytes * y;
        // The first pixel of a byte in its highest bits, as PNG packs them.
        unsigned packed = 0;
        int bits = 0;
        for (int x = 0; x < image.width; ++x) {
            if (colours.size() <= 2) {
                index = pixel[x] != colours.front();
            } else if (pixel[x] != last) {
                last = pixel[x];
                index = static_cast<unsigned>(std::find(colours.begin(), colours.end(), last) -
                                              colours.begin());
            }
            packed = packed << rows.bitDepth | index;
            bits += rows.bitDepth;
            if (bits == 8) {
                *out++ = static_cast<png_byte>(packed);
                packed = 0;
                bits = 0;
            }
        }
        if (bits > 0)
            *out = static_cast<png_byte>(packed << (8 - bits));
    }
    return rows;
}

Rows rowsOf(const ImageView& image) {
    const std::vector<std::uint32_t> colours = fewColours(image);
    if (!colours.empty())
        return indexedRows(image, colours);
    Rows rows;
    rows.rowBytes = static_cast<std::size_t>(image.width) * 3;
    rows.bytes.reserve(rows.rowBytes * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.row(y)[x];
            rows.bytes.push_back(static_cast<png_byte>(pixel >> 16));
            rows.bytes.push_back(static_cast<png_byte>(pixel >> 8));
            rows.bytes.push_back(static_cast<png_byte>(pixel));
        }
    return rows;
}

// libpng calls this right after the write that failed, so errno still says why; it is kept
// for the caller, and nothing is printed.
[[noreturn]] void keepErrorQuietly(png_structp png, png_const_charp) {
    *static_cast<int*>(png_get_error_ptr(png)) = errno;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here, so nothing with a destructor may live in this
// function between setjmp and the end; the error is kept in the caller's frame, which the jump
// leaves alone.
bool encode(std::FILE* file, const ImageView& image, const Rows& rows,
            std::vector<png_bytep>& rowPointers, int& writeError) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writeError, keepErrorQuietly,
                                              ignoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), rows.bitDepth,
                 rows.palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!rows.palette.empty())
        png_set_PLTE(png, info, rows.palette.data(), static_cast<int>(rows.palette.size()));
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(std::FILE* file, const ImageView& image) {
    if (image.width <= 0 || image.height <= 0) {
        errno = EINVAL;
        return false;
    }
    Rows rows = rowsOf(image);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < image.height; ++y)
        rowPointers.push_back(rows.bytes.data() + rows.rowBytes * y);
    int writeError = 0;
    if (!encode(file, image, rows, rowPointers, writeError)) {
        errno = writeError;
        return false;
    }
    return std::fflush(file) == 0;
}

bool WritePng(const std::string& path, const Image& image) {
    bool written = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        written = file != nullptr && WritePng(file.get(), ViewOf(image));
    }
    if (!written)
        std::remove(path.c_str());
    return written;
}

} // namespace platform
