/*
 * Moves clipboard text between std::string and SDL's C strings: the buffer SDL returns is freed
 * here, and text set ends at its first NUL.
 */
#include "sdl/sdl_clipboard.h"

#include <SDL.h>

#include <memory>

namespace platform::sdl {

std::string clipboardText() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? std::string(text.get()) : std::string();
}

void setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
    SDL_SetPrimarySelectionText(text.c_str());
}

} // namespace platform::sdl
