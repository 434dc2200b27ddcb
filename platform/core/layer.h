// Starting and stopping the windowing layer. All its state (windows, queue, focus, GDI objects,
// the backend) lives in one context, so a test can start the whole program afresh.
#pragma once

#include "backend/backend.h"

#include <memory>

namespace platform {

// Replaces a layer already running, which is stopped first.
void StartLayer(std::unique_ptr<Backend> backend);
// Drops every window and object without sending them a message.
void StopLayer();
bool LayerRunning();

// How many times MessageBeep sounded since the layer started.
int BeepCount();

} // namespace platform
