// The backend that shows the layer's windows through SDL2 on a real display.
#pragma once

#include "backend/backend.h"

#include <memory>

namespace platform {

// Starts SDL's video. Nothing, with SDL's reason on stderr, when there is no display to use or
// when an SDL backend is running already (SDL allows one per process).
std::unique_ptr<Backend> CreateSdlBackend();

} // namespace platform
