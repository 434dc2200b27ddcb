/*
 * Builds gdi's state with its two built-in icons when a layer starts, gives the layer a function
 * for reading icon pixels, and counts the state's tables on request.
 */
#include "gdi/gdi_start.h"

#include "gdi/own/gdi_state.h"

namespace platform {

namespace {

// Points into the icon's own storage, so it is valid only while that icon lives.
const std::uint32_t* iconPixels(HICON icon) {
    const IconImage* image = IconOf(icon);
    return image ? image->pixels.data() : nullptr;
}

} // namespace

GdiState::GdiState() {
    applicationIcon = HICON(icons.add(std::make_unique<IconImage>(ApplicationIcon())));
    exclamationIcon = HICON(icons.add(std::make_unique<IconImage>(ExclamationIcon())));
}

void StartGdi(Layer& layer) {
    layer.gdi.fill(std::make_unique<GdiState>());
    layer.rooms.iconPixels = iconPixels;
}

GdiCounts CountGdi(const Layer& layer) {
    const GdiState& gdi = GdiOf(layer);
    return {
        .objects = gdi.objects.size(),
        .deviceContexts = gdi.dcs.size(),
        .icons = gdi.icons.size(),
        .loadedIcons = gdi.loadedIcons.size(),
    };
}

} // namespace platform
