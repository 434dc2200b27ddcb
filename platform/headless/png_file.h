// Writing pictures as PNG files, through libpng: indexed colour when a picture has 256 colours
// or fewer, else 8-bit RGB.
#pragma once

#include "base/image.h"

#include <cstdio>
#include <string>

namespace platform {

// False, with nothing left behind, when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

// Into a file already open for writing, which stays open and is flushed. False when a write
// fails, with errno saying why; libpng itself prints nothing, so the caller says it once.
bool WritePng(std::FILE* file, const ImageView& image);

} // namespace platform
