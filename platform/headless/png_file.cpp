#include "headless/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::vector<png_byte> rgbRows(const Image& image) {
    std::vector<png_byte> rows;
    rows.reserve(image.pixels.size() * 3);
    for (const std::uint32_t pixel : image.pixels) {
        rows.push_back(static_cast<png_byte>(pixel >> 16));
        rows.push_back(static_cast<png_byte>(pixel >> 8));
        rows.push_back(static_cast<png_byte>(pixel));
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
bool encode(std::FILE* file, const Image& image, std::vector<png_bytep>& rowPointers,
            int& writeError) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(std::FILE* file, const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        errno = EINVAL;
        return false;
    }
    std::vector<png_byte> rows = rgbRows(image);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < image.height; ++y)
        rowPointers.push_back(rows.data() + static_cast<std::size_t>(y) * image.width * 3);
    int writeError = 0;
    if (!encode(file, image, rowPointers, writeError)) {
        errno = writeError;
        return false;
    }
    return std::fflush(file) == 0;
}

bool WritePng(const std::string& path, const Image& image) {
    bool written = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        written = file != nullptr && WritePng(file.get(), image);
    }
    if (!written)
        std::remove(path.c_str());
    return written;
}

} // namespace platform
