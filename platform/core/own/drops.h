// Files dropped on a top-level window, turned into WM_DROPFILES for the window under the drop
// that takes them.
#pragma once

#include "backend/backend.h"
#include "core/window.h"

namespace platform {

class Layer;

void RouteDrop(Layer& layer, Window& top, const InputEvent& event);

} // namespace platform
