// What gdi keeps in the layer. Only gdi's own files see this: the rooms above reach it through
// gdi's calls, and a file of theirs that includes it is not built.
#pragma once

#include "base/handle_table.h"
#include "core/layer_context.h"
#include "gdi/device_context.h"
#include "gdi/icon_image.h"
#include "gdi/own/gdi_objects.h"

#include <map>
#include <optional>

namespace platform {

struct DeviceContext {
    enum class Kind { Window, Memory };

    Kind kind = Kind::Memory;
    HWND window;
    std::optional<RECT> area;    // window DCs: in the window's own coordinates; none: the client
    std::optional<Region> limit; // paint DCs: the update region, in logical coordinates
    HBITMAP bitmap;              // memory DCs
    HBRUSH brush;
};

struct GdiState {
    GdiState();

    GdiObjects objects;
    HandleTable<DeviceContext> dcs;
    HandleTable<IconImage> icons;
    HICON applicationIcon;
    HICON exclamationIcon;
    std::map<WORD, HICON> loadedIcons; // by resource handle: one icon however often loaded
    HCURSOR cursor{1};                 // the one SetCursor last set: IDC_ARROW's at first
};

// Filled from the layer's start (StartGdi) to its end.
inline GdiState& GdiOf(Layer& layer) {
    return *layer.gdi.get();
}
inline const GdiState& GdiOf(const Layer& layer) {
    return *layer.gdi.get();
}

DeviceContext* DeviceContextOf(Layer& layer, HDC hdc);

} // namespace platform
