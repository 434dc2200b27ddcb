/*
 * Translates SDL key symbols and modifier masks into the layer's codes. Letters, digits and
 * function keys are computed by offset from the start of their range; other keys go through two
 * tables, the keypad one consulted only while Num Lock is off. A key found nowhere yields nothing.
 */
#include "sdl/sdl_keys.h"

#include "backend/backend.h"
#include "backend/virtualkeys.h"

#include <array>
#include <utility>

namespace platform::sdl {

namespace {

// Left and right modifiers share one code, so the side pressed is lost here.
constexpr std::array<std::pair<SDL_Keycode, int>, 27> kNamedKeys = {{
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},         {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},       {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},       {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},   {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_KP_PLUS, VK_ADD},     {SDLK_KP_MINUS, VK_SUBTRACT},
}};

// With Num Lock off the keypad is a second set of movement keys, as on the PC it came from;
// with it on, its digits arrive as text.
constexpr std::array<std::pair<SDL_Keycode, int>, 10> kKeypadMovement = {{
    {SDLK_KP_0, VK_INSERT},
    {SDLK_KP_1, VK_END},
    {SDLK_KP_2, VK_DOWN},
    {SDLK_KP_3, VK_NEXT},
    {SDLK_KP_4, VK_LEFT},
    {SDLK_KP_6, VK_RIGHT},
    {SDLK_KP_7, VK_HOME},
    {SDLK_KP_8, VK_UP},
    {SDLK_KP_9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DELETE},
}};

std::optional<int> lookUp(const auto& table, SDL_Keycode code) {
    for (const auto& [sdlCode, virtualCode] : table)
        if (sdlCode == code)
            return virtualCode;
    return std::nullopt;
}

} // namespace

std::optional<int> virtualKey(const SDL_Keysym& key) {
    const SDL_Keycode code = key.sym;
    // SDL's letter symbols are lowercase ASCII, virtual keys uppercase: SDLK_c is two past SDLK_a
    // and gives 'C'.
    if (code >= SDLK_a && code <= SDLK_z)
        return 'A' + (code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return '0' + (code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return VK_F1 + (code - SDLK_F1);
    // With Num Lock on, a keypad digit falls through to kNamedKeys, which has no entry for it, and
    // so gets no code.
    if (!(key.mod & KMOD_NUM))
        if (auto movement = lookUp(kKeypadMovement, code))
            return movement;
    return lookUp(kNamedKeys, code);
}

// Each KMOD mask tested covers the left and right key, so either one sets the bit; right Alt
// counts as ModAlt, while KMOD_MODE sets nothing.
unsigned modifierBits(Uint16 sdlModifiers) {
    unsigned bits = 0;
    if (sdlModifiers & KMOD_SHIFT)
        bits |= ModShift;
    if (sdlModifiers & KMOD_CTRL)
        bits |= ModControl;
    if (sdlModifiers & KMOD_ALT)
        bits |= ModAlt;
    return bits;
}

} // namespace platform::sdl
