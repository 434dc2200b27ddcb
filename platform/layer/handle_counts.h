// How many objects of each kind the running layer holds. A program, or a part of the layer, that
// makes objects and never lets them go shows here as a count that keeps rising.
#pragma once

#include <cstddef>

namespace platform {

struct HandleCounts {
    std::size_t windows = 0;
    std::size_t retiredWindows = 0; // destroyed, waiting for the next message to be taken
    std::size_t topLevels = 0;
    std::size_t menus = 0;
    std::size_t gdiObjects = 0; // stock objects included
    std::size_t deviceContexts = 0;
    std::size_t icons = 0;
    std::size_t loadedIcons = 0;
    std::size_t timers = 0;
    std::size_t globalBlocks = 0;
    std::size_t pointerTokens = 0;
    std::size_t windowClasses = 0;

    bool operator==(const HandleCounts&) const = default;
};

// All zero while no layer runs.
HandleCounts CountHandles();

} // namespace platform
