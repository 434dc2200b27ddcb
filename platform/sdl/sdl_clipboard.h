// The clipboard's text and the primary selection's, through SDL.
#pragma once

#include <string>

namespace platform::sdl {

// UTF-8; empty when the clipboard holds no text.
std::string clipboardText();
// Both the clipboard and the primary selection; SDL keeps copies of its own.
void setClipboardText(const std::string& text);

} // namespace platform::sdl
