#include "nonclient/standard_parts.h"

#include "nonclient/menu_bar.h"

namespace platform {

// A window made with a menu (its class's or its own) gets its menu bar here.
void AttachStandardParts(HWND hwnd) {
    AttachMenuBar(hwnd);
}

} // namespace platform
