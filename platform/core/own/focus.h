// The layer's side of the keyboard focus.
#pragma once

#include "core/window.h"

namespace platform {

// When the focus is in `leaving` (being hidden, disabled or destroyed), it goes to the window
// that should have it next: a child's top-level window, a popup's owner, or none.
void MoveFocusOutOf(const Window& leaving);

} // namespace platform
