// Nonclient's state in the layer, as the rest of the layer may know it: made when the layer
// starts, and counted.
#pragma once

#include <cstddef>

namespace platform {

class Layer;

// Fills nonclient's slot, and the calls by which core gives every new window its standard parts
// and paints them; from StartLayer, after gdi has started.
void StartNonClient(Layer& layer);

std::size_t CountMenus(const Layer& layer);

} // namespace platform
