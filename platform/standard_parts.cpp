#include "platform/window_creation.h"

namespace platform {

// A window made with a menu (its class's or its own) gets its menu bar here, once the menu
// exists; until then no window has a standard part and its client area is all of it.
void AttachStandardParts(HWND /*hwnd*/) {}

} // namespace platform
