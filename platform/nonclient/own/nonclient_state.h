// What nonclient keeps in the layer. Only nonclient's own files see this: the rooms above reach
// it through nonclient's calls, and a file of theirs that includes it is not built.
#pragma once

#include "base/handle_table.h"
#include "core/layer_context.h"
#include "nonclient/menu.h"

namespace platform {

struct NonClientState {
    HandleTable<Menu> menus;
};

// Filled from the layer's start (StartNonClient) to its end.
inline NonClientState& NonClientOf(Layer& layer) {
    return *layer.nonclient.get();
}
inline const NonClientState& NonClientOf(const Layer& layer) {
    return *layer.nonclient.get();
}

} // namespace platform
