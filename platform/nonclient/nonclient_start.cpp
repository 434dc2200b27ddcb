/*
 * Connects nonclient to the layer by filling its state slot and core's two function hooks.
 */
#include "nonclient/nonclient_start.h"

#include "nonclient/nonclient.h"
#include "nonclient/own/nonclient_state.h"
#include "nonclient/standard_parts.h"

namespace platform {

void StartNonClient(Layer& layer) {
    // NonClientOf dereferences this slot unchecked, so it must be filled first.
    layer.nonclient.fill(std::make_unique<NonClientState>());
    layer.rooms.attachParts = AttachStandardParts;
    layer.rooms.paintPart = PaintPartAt;
}

std::size_t CountMenus(const Layer& layer) {
    return NonClientOf(layer).menus.size();
}

} // namespace platform
