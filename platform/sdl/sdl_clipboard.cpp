/*
 * Keeps one route for copied text: an X selection owner where the constructor obtained one, SDL's
 * own calls otherwise.
 */
#include "sdl/sdl_clipboard.h"

#include <SDL.h>

#include <utility>

namespace platform::sdl {

Clipboard::Clipboard() {
    // Null until SDL's video has started; a Clipboard built before that would use SDL for its
    // whole life.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0)
        owner_ = XSelectionOwner::Open();
}

std::string Clipboard::text() const {
    if (owner_)
        if (const auto ours = owner_->clipboardText())
            return *ours;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? std::string(text.get()) : std::string();
}

void Clipboard::setText(std::string text) {
    if (owner_) {
        owner_->offer(std::move(text));
        return;
    }
    // SDL keeps copies of its own.
    SDL_SetClipboardText(text.c_str());
    SDL_SetPrimarySelectionText(text.c_str());
}

} // namespace platform::sdl
