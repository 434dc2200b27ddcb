// What the program may ask of the machine it runs on.
#pragma once

#include "base/wintypes.h"

constexpr WORD ALL_PROCESSOR_GROUPS = 0xFFFF;

// The processors this process may run on, which can be fewer than the machine has (a CPU set
// or an affinity given at its start); at least 1.
DWORD GetActiveProcessorCount(WORD wGroupNumber);
