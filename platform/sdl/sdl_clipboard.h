// The clipboard's text, through SDL.
#pragma once

#include <string>

namespace platform::sdl {

// UTF-8; empty when the clipboard holds no text.
std::string clipboardText();

} // namespace platform::sdl
