// The non-client parts every window of its kind gets.
#pragma once

#include "base/wintypes.h"

namespace platform {

// The non-client parts every new window of its kind gets before WM_CREATE.
void AttachStandardParts(HWND hwnd);

} // namespace platform
