#include "sdl/sdl_scale.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform::sdl {

namespace {

// 0 for anything but a plain whole number within range: "2" is a scale, "1.5", "2x" and " 2"
// are not, since half a pixel cannot be shown crisp.
int wholeScale(const char* text) {
    if (text == nullptr)
        return 0;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end)
        return 0;
    return value >= 1 && value <= kMaxScale ? value : 0;
}

} // namespace

int DesktopScale() {
    for (const char* variable : {"VANTREL_SCALE", "GDK_SCALE"})
        if (const int scale = wholeScale(std::getenv(variable)))
            return scale;
    return 1;
}

} // namespace platform::sdl
