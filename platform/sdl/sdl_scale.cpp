#include "sdl/sdl_scale.h"

#include <charconv>
#include <cstdio>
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

// A dialog larger than the screen would leave its buttons out of reach.
int ScaleForScreen(int screenWidth, int screenHeight) {
    const int asked = DesktopScale();
    if (screenWidth <= 0 || screenHeight <= 0)
        return asked;
    const int scale = FittingScale(asked, screenWidth, screenHeight);
    if (scale != asked)
        std::fprintf(stderr, "vantrel: scale %d does not fit the screen; using %d\n", asked, scale);
    return scale;
}

} // namespace platform::sdl
