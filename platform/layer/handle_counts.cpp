/*
 * Takes a snapshot of the running layer's table sizes, with the GDI and menu figures asked from
 * the parts that keep them.
 */
#include "layer/handle_counts.h"

#include "core/layer_context.h"
#include "gdi/gdi_start.h"
#include "nonclient/nonclient_start.h"

namespace platform {

HandleCounts CountHandles() {
    const Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return {};
    // Counted once, so the four GDI figures below come from the same pass.
    const GdiCounts gdi = CountGdi(*layer);
    return HandleCounts{
        .windows = layer->windows.size(),
        .retiredWindows = layer->retiredWindows.size(),
        .topLevels = layer->topLevels.size(),
        .menus = CountMenus(*layer),
        .gdiObjects = gdi.objects,
        .deviceContexts = gdi.deviceContexts,
        .icons = gdi.icons,
        .loadedIcons = gdi.loadedIcons,
        .timers = layer->timers.size(),
        .globalBlocks = layer->globalBlocks.size(),
        .pointerTokens = layer->pointers.size(),
        .windowClasses = layer->classes.size(),
    };
}

} // namespace platform
