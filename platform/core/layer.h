// Stopping the windowing layer, which StartLayer (layer/layer_start.h) starts. All its state
// (windows, queue, focus, every room's, the backend) lives in one context, so a test can start
// the whole program afresh.
#pragma once

namespace platform {

class Backend;

// Drops every window and object without sending them a message.
void StopLayer();
bool LayerRunning();
// The running layer's display, or nullptr.
Backend* RunningBackend();

// How many times MessageBeep sounded since the layer started.
int BeepCount();

} // namespace platform
