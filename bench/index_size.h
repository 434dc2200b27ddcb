// What the document index holds, its chapters' offsets with it, and what it may: 32 MiB for any
// file, whatever its lines.
#pragma once

#include "document/docindex.h"
#include "layout/openbook.h"

namespace bench {

inline long IndexKib() {
    return static_cast<long>((Index.Checkpoint.capacity() * sizeof(CHECKPOINT) +
                              Index.Chapter.capacity() * sizeof(std::int32_t)) /
                             1024);
}

inline long IndexBoundKib() {
    return 32 << 10;
}

} // namespace bench
