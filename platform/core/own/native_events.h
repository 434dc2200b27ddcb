// What the host does to a top-level window, reported by the backend, and the messages the
// layer makes of it.
#pragma once

#include "backend/backend.h"
#include "core/window.h"

namespace platform {

class Layer;

// The native window's content is now width x height: the window is laid out again, gets
// WM_SIZE with its new client size and, with CS_HREDRAW or CS_VREDRAW, is repainted whole.
void ContentResized(Window& window, int width, int height);
void ContentMoved(Window& window, int x, int y);
// WM_SIZE with SIZEICONIC and no size; the window paints nothing until it is restored.
void WindowMinimised(Window& window);
// WM_SIZE with SIZENORMAL and the client size again, and the whole window repainted.
void WindowRestored(Window& window);
// The backend lost the pixels: all of them are shown again with the next frame.
void ContentExposed(Window& window);

// Turns one event of the backend into messages or into calls of the parts it concerns.
void TranslateEvent(Layer& layer, const InputEvent& event);

} // namespace platform
