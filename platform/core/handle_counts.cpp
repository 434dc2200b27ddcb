/*
 * Copies the sizes of the running layer's tables and lists into one struct, counted afresh on each
 * call and without changing the layer.
 */
#include "core/handle_counts.h"

#include "core/layer_context.h"

namespace platform {

HandleCounts CountHandles() {
    const Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return {};
    // Destroyed windows still count as retiredWindows until NextMessage next runs and frees them.
    return HandleCounts{
        .windows = layer->windows.size(),
        .retiredWindows = layer->retiredWindows.size(),
        .topLevels = layer->topLevels.size(),
        .menus = layer->menus.size(),
        .gdiObjects = layer->gdi.size(),
        .deviceContexts = layer->dcs.size(),
        .icons = layer->icons.size(),
        .loadedIcons = layer->loadedIcons.size(),
        .timers = layer->timers.size(),
        .globalBlocks = layer->globalBlocks.size(),
        .pointerTokens = layer->pointers.size(),
        .windowClasses = layer->classes.size(),
    };
}

} // namespace platform
