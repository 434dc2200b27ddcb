/*
 * Owns bitmaps and brushes in one handle table, so a handle alone does not tell which of the two
 * it names. The constructor adds the stock objects first, and they stay for the table's whole life
 * because remove refuses them. The typed lookups go through find and then ask the variant, giving
 * nullptr both for an unknown handle and for an object of the other kind.
 */
#include "gdi/own/gdi_objects.h"

#include "gdi/wingdi.h"

namespace platform {

namespace {

Brush stockBrush(int id) {
    switch (id) {
    case WHITE_BRUSH:
        return {false, RGB(255, 255, 255)};
    case LTGRAY_BRUSH:
        return {false, RGB(192, 192, 192)};
    case GRAY_BRUSH:
        return {false, RGB(128, 128, 128)};
    case DKGRAY_BRUSH:
        return {false, RGB(64, 64, 64)};
    case BLACK_BRUSH:
        return {false, RGB(0, 0, 0)};
    // Of the ids the constructor passes, the one without a colour above becomes the hollow brush.
    default:
        return {true, 0};
    }
}

} // namespace

GdiObjects::GdiObjects() {
    for (int id = 0; id < kStockBrushes; ++id)
        stockBrushes_[id] = add(GdiObject{stockBrush(id), true});
    defaultBitmap_ = HBITMAP(add(GdiObject{Bitmap{PixelBuffer(1, 1), nullptr}, true}));
}

HGDIOBJ GdiObjects::add(GdiObject object) {
    return HGDIOBJ(table_.add(std::make_unique<GdiObject>(std::move(object))));
}

Bitmap* GdiObjects::bitmap(HGDIOBJ handle) const {
    auto* object = find(handle);
    return object ? std::get_if<Bitmap>(&object->body) : nullptr;
}

Brush* GdiObjects::brush(HGDIOBJ handle) const {
    auto* object = find(handle);
    return object ? std::get_if<Brush>(&object->body) : nullptr;
}

bool GdiObjects::remove(HGDIOBJ handle) {
    const auto* object = find(handle);
    // An object still selected is kept, so `selections` must be kept in step with the DCs.
    if (object == nullptr || object->stock || object->selections > 0)
        return false;
    table_.remove(handle.value);
    return true;
}

HGDIOBJ GdiObjects::stock(int id) const {
    if (id < 0 || id >= kStockBrushes)
        return nullptr;
    return stockBrushes_[id];
}

} // namespace platform
