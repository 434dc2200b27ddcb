// SDL's keys turned into the layer's virtual-key codes.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform::sdl {

// The virtual-key code of a key, or nothing for a key the layer has no code for (its text, if
// any, still arrives as text).
std::optional<int> virtualKey(const SDL_Keysym& key);

// The layer's InputModifier bits of SDL's modifier state.
unsigned modifierBits(Uint16 sdlModifiers);

} // namespace platform::sdl
