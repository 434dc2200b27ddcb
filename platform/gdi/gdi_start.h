// Gdi's state in the layer, as the rest of the layer may know it: made when the layer starts,
// and counted.
#pragma once

#include <cstddef>

namespace platform {

class Layer;

// Fills gdi's slot and the calls core asks of gdi; from StartLayer, after core has started.
void StartGdi(Layer& layer);

struct GdiCounts {
    std::size_t objects = 0; // stock objects included
    std::size_t deviceContexts = 0;
    std::size_t icons = 0;
    std::size_t loadedIcons = 0;
};
GdiCounts CountGdi(const Layer& layer);

} // namespace platform
