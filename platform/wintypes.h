// The layer's front door for the Windows types alone, which win.h gathers as well.
#pragma once

#include "base/wintypes.h"
