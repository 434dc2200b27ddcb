// What the document index holds, and what it may: 32 MiB for any file, whatever its lines.
#pragma once

#include "layout/document.h"

namespace bench {

inline long IndexKib() {
    return static_cast<long>(Index.Checkpoint.capacity() * sizeof(CHECKPOINT) / 1024);
}

inline long IndexBoundKib() {
    return 32 << 10;
}

} // namespace bench
