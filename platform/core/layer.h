// Stopping the windowing layer, which StartLayer (layer/layer_start.h) starts. All its state
// (windows, queue, focus, every room's, the backend) lives in one context, so a test can start
// the whole program afresh.
#pragma once

namespace platform {

// Drops every window and object without sending them a message.
void StopLayer();
bool LayerRunning();

// How many times MessageBeep sounded since the layer started.
int BeepCount();

} // namespace platform
