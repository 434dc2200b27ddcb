// The input events a backend reports, each made with the fields its kind carries, so that every
// backend fills them alike.
#pragma once

#include "backend/backend.h"

#include <string>
#include <utility>

namespace platform {

inline InputEvent WindowInput(InputKind kind, NativeWindow window) {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    return event;
}

// At (x, y) in the window's content, with the keyboard's modifiers as they were.
inline InputEvent MouseInput(InputKind kind, NativeWindow window, int x, int y, int button,
                             unsigned modifiers) {
    InputEvent event = WindowInput(kind, window);
    event.x = x;
    event.y = y;
    event.button = button;
    event.modifiers = modifiers;
    return event;
}

inline InputEvent KeyInput(InputKind kind, NativeWindow window, int key, unsigned modifiers,
                           bool repeat) {
    InputEvent event = WindowInput(kind, window);
    event.key = key;
    event.modifiers = modifiers;
    event.repeat = repeat;
    return event;
}

inline InputEvent TextInput(NativeWindow window, std::string utf8) {
    InputEvent event = WindowInput(InputKind::Text, window);
    event.text = std::move(utf8);
    return event;
}

inline InputEvent ResizedInput(NativeWindow window, int width, int height) {
    InputEvent event = WindowInput(InputKind::Resized, window);
    event.width = width;
    event.height = height;
    return event;
}

inline InputEvent MovedInput(NativeWindow window, int x, int y) {
    InputEvent event = WindowInput(InputKind::Moved, window);
    event.x = x;
    event.y = y;
    return event;
}

} // namespace platform
