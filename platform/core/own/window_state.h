// The layer's side of showing and hiding windows.
#pragma once

#include "core/window.h"

namespace platform {

// Hides a window that is being destroyed, with no message to it: what it covered in its parent
// is repainted, the focus leaves it.
void HideForGood(Window& window);

} // namespace platform
