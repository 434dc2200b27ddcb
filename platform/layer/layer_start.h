// Starting the windowing layer: core's context first, then each room above that keeps state in
// it, from the bottom up. Stopping it (core/layer.h) lets all of it go.
#pragma once

#include "backend/backend.h"
#include "core/layer.h"

#include <memory>

namespace platform {

// Replaces a layer already running, which is stopped first.
void StartLayer(std::unique_ptr<Backend> backend);

} // namespace platform
