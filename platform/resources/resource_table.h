// The resources compiled into the executable: a table of type, name and bytes,
// generated at build time from resources/resources.txt.
#pragma once

#include <cstddef>

namespace platform {

struct ResourceEntry {
    const char* type; // "CHINESEFONT", "BITMAP", "ICON", ...
    const char* name; // as listed; looked up without regard to case
    const unsigned char* bytes;
    std::size_t size;
};

extern const ResourceEntry kResourceTable[];
extern const std::size_t kResourceTableSize;

} // namespace platform
