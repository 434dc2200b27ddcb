/*
 * Holds the one marked range as shared globals, empty at start.
 */
#include "layout/mark.h"

std::int32_t fpMarkFrom;
std::int32_t fpMarkTo;

void ClearMark() {
    // Only resets the offsets; it repaints nothing.
    fpMarkFrom = fpMarkTo = 0;
}
