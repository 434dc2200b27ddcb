/*
 * Keeps the figures in use, replaced only whole and read elsewhere as const.
 */
#include "document/seam.h"

#include "document/docindex.h"

static constexpr ENGINESEAM ProductSeam = {cbMaxCheckpoint, 1 << 20, ReadBytesAt, true};
static ENGINESEAM SeamInUse = ProductSeam;
const ENGINESEAM& Seam = SeamInUse;

void SetEngineSeam(const ENGINESEAM* lpSeam) {
    // A pass's threads read these without a lock, so none may be running.
    SeamInUse = *lpSeam;
}

void ResetEngineSeam(void) {
    SeamInUse = ProductSeam;
}
