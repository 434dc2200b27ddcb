// The engine's spacing of its work set for a test through the one call the product offers:
// checkpoints and chunks a few blocks apart, so that a file of a few hundred bytes crosses as
// many of them as a book does. The reset the fixtures share puts the product's back.
#pragma once

#include "document/seam.h"

namespace testing_support {

// Either figure 0 stays as it is.
inline void SpaceEngine(int cbCheckpoint, int cbIndexChunk) {
    ENGINESEAM seam = Seam;
    if (cbCheckpoint != 0)
        seam.cbCheckpoint = cbCheckpoint;
    if (cbIndexChunk != 0)
        seam.cbIndexChunk = cbIndexChunk;
    SetEngineSeam(&seam);
}

} // namespace testing_support
