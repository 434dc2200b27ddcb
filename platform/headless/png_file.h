// Writing pictures as PNG files (8-bit RGB), through libpng.
#pragma once

#include "core/inspection.h"

#include <string>

namespace platform {

// False, with nothing left behind, when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

} // namespace platform
