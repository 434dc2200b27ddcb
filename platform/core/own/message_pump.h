// The heart of GetMessage and PeekMessage: what the next message is, and waiting for input.
#pragma once

#include "system/message_queue.h"

#include <optional>

namespace platform {

class Layer;

// Posted messages first, then input, then WM_QUIT, then WM_PAINT for the first shown window
// (parents before children) whose update region is not empty.
std::optional<MSG> NextMessage(Layer& layer, const MessageFilter& filter, bool remove);
// Shows what was drawn, waits for the backend's next event (or the next timer) and turns what
// arrived into messages. With `block` false it only takes what is there already.
void WaitForInput(Layer& layer, bool block);
// Hands every top-level window's newly drawn pixels to the backend.
void PresentDrawn(Layer& layer);

} // namespace platform
