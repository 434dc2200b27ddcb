// Icons as the layer keeps them: 32 x 32 pixels, 0xAARRGGBB, alpha 0 where the icon's mask
// leaves the background showing.
#pragma once

#include "base/wintypes.h"

#include <array>
#include <cstdint>

namespace platform {

constexpr int kIconSize = 32;

struct IconImage {
    std::array<std::uint32_t, kIconSize * kIconSize> pixels{};
};

// The layer's icon for a program without one of its own: a window with a caption bar.
IconImage ApplicationIcon();
// The layer's warning: a black exclamation mark on a yellow disc.
IconImage ExclamationIcon();

// The icon behind a handle of the running layer; nullptr for a stale handle.
const IconImage* IconOf(HICON icon);

} // namespace platform
