// What the document index holds, and what it may: 12 bytes a text line and 16 MiB.
#pragma once

#include "layout/docindex.h"

namespace bench {

inline long IndexKib() {
    return static_cast<long>((Index.TextLine.size() * sizeof(TEXTLINE) +
                              Index.Mark.size() * sizeof(MARK) +
                              Index.nBlockWrap.size() * sizeof Index.nBlockWrap[0]) /
                             1024);
}

inline long IndexBoundKib() {
    return static_cast<long>((12 * Index.TextLine.size() + (16 << 20)) / 1024);
}

} // namespace bench
