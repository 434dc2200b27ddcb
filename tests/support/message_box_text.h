// What a message box that is up says: its caption, and its lines of text joined by the spaces
// they broke at.
#pragma once

#include "platform/core/window.h"
#include "platform/win.h"

#include <string>

namespace testing_support {

inline std::string WindowTextOf(HWND hwnd) {
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

inline std::string MessageBoxText(HWND box) {
    std::string said;
    if (const platform::Window* window = platform::WindowOf(box))
        for (const HWND line : window->children)
            if (platform::WindowOf(line)->windowClass->name == "STATIC")
                said += (said.empty() ? "" : " ") + WindowTextOf(line);
    return said;
}

} // namespace testing_support
