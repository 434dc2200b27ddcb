// The blocks of GlobalAlloc, kept by the layer.
#pragma once

#include <string>

namespace platform {

// A string, so that the clipboard can take the bytes over without copying them.
struct GlobalBlock {
    std::string bytes;
};

} // namespace platform
