// Making and freeing device contexts, and the objects selected into them.
#include "core/layer_context.h"
#include "gdi/device_context.h"
#include "gdi/own/gdi_state.h"
#include "gdi/winbitmaps.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <cstring>

using platform::CurrentLayer;
using platform::DeviceContext;
using platform::Layer;

HDC GetDC(HWND hWnd) {
    Layer* layer = CurrentLayer();
    // MakeWindowDC takes the handle without looking at it, so the window has to be checked here.
    if (layer == nullptr || platform::WindowOf(hWnd) == nullptr)
        return nullptr;
    // No area and no limit: the DC covers the client area, as it is whenever something is drawn.
    return platform::MakeWindowDC(hWnd, std::nullopt, std::nullopt);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return 0;
    const DeviceContext* dc = DeviceContextOf(*layer, hDC);
    // The DC must be a window DC made for this very window. Memory DCs are refused here and freed
    // by DeleteDC, which in turn refuses window DCs.
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Window || dc->window != hWnd)
        return 0;
    platform::FreeDC(hDC);
    return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || (hdc && DeviceContextOf(*layer, hdc) == nullptr))
        return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    // A memory DC starts with the default bitmap, which many DCs can share, so its selectedInto is
    // left alone.
    dc->bitmap = GdiOf(*layer).objects.defaultBitmap();
    dc->brush = HBRUSH(GdiOf(*layer).objects.stock(WHITE_BRUSH));
    // Each selection is counted, and FreeDC takes both counts back. The lookups are not tested, so
    // the default bitmap and the stock brush must exist as long as the layer does.
    GdiOf(*layer).objects.find(dc->bitmap)->selections++;
    GdiOf(*layer).objects.find(dc->brush)->selections++;
    return HDC(GdiOf(*layer).dcs.add(std::move(dc)));
}

BOOL DeleteDC(HDC hdc) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return FALSE;
    const DeviceContext* dc = DeviceContextOf(*layer, hdc);
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Memory)
        return FALSE;
    platform::FreeDC(hdc);
    return TRUE;
}

HGDIOBJ GetStockObject(int fnObject) {
    Layer* layer = CurrentLayer();
    return layer ? GdiOf(*layer).objects.stock(fnObject) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    // The top byte of the colour is dropped: 0x02FF0000 is stored as 0xFF0000, and GetObject
    // reports it that way. The false marks the brush as not hollow.
    return HBRUSH(
        GdiOf(*layer).objects.add(platform::GdiObject{platform::Brush{false, crColor & 0xFFFFFF}}));
}

namespace {

// Moves one selection of the DC from `previous` to `next`.
void reselect(Layer& layer, HGDIOBJ previous, HGDIOBJ next) {
    // The previous object may be gone already, so its lookup is tested and its count held at 0 or
    // above. The next one must exist; the callers have just looked it up.
    if (auto* old = GdiOf(layer).objects.find(previous))
        old->selections = std::max(old->selections - 1, 0);
    GdiOf(layer).objects.find(next)->selections++;
}

// Expects object to be a bitmap, as SelectObject has established. Only memory DCs take one, since
// a window DC draws into its window's surface.
HGDIOBJ selectBitmap(Layer& layer, HDC hdc, DeviceContext& dc, HGDIOBJ object) {
    auto* bitmap = GdiOf(layer).objects.bitmap(object);
    if (dc.kind != DeviceContext::Kind::Memory)
        return nullptr;
    const bool isDefault = object == HGDIOBJ(GdiOf(layer).objects.defaultBitmap());
    // A bitmap belongs to one DC at a time; selecting it again into the DC that already holds it
    // is allowed. The default bitmap is exempt.
    if (!isDefault && bitmap->selectedInto && bitmap->selectedInto != hdc)
        return nullptr;
    const HBITMAP previous = dc.bitmap;
    // The old bitmap's mark must be cleared before the new one's is set. When a bitmap is selected
    // over itself, the mark goes to null and back to hdc, and its count from 1 to 0 to 1; the
    // other order would leave it unmarked while still selected.
    if (auto* old = GdiOf(layer).objects.bitmap(previous);
        old && previous != GdiOf(layer).objects.defaultBitmap())
        old->selectedInto = nullptr;
    reselect(layer, previous, object);
    if (!isDefault)
        bitmap->selectedInto = hdc;
    dc.bitmap = HBITMAP(object);
    return previous;
}

} // namespace

// The kind of object is found by looking the handle up as a bitmap, then as a brush. The previous
// object of that kind is returned so that the caller can select it back; null means that nothing
// changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    DeviceContext* dc = DeviceContextOf(*layer, hdc);
    if (dc == nullptr)
        return nullptr;
    if (GdiOf(*layer).objects.bitmap(hgdiobj) != nullptr)
        return selectBitmap(*layer, hdc, *dc, hgdiobj);
    // Unlike a bitmap, a brush may be selected into several DCs at once, so it only needs
    // counting.
    if (GdiOf(*layer).objects.brush(hgdiobj) != nullptr) {
        const HBRUSH previous = dc->brush;
        reselect(*layer, previous, hgdiobj);
        dc->brush = HBRUSH(hgdiobj);
        return previous;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    Layer* layer = CurrentLayer();
    return layer != nullptr && GdiOf(*layer).objects.remove(hObject);
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpvObject == nullptr || cbBuffer <= 0)
        return 0;
    // Copies no more than the caller's buffer holds and returns the number of bytes copied: a
    // cbBuffer of 4 receives the first 4 bytes of the record and gives 4.
    const auto copyOut = [&](const auto& record) {
        const int size = std::min(cbBuffer, static_cast<int>(sizeof(record)));
        std::memcpy(lpvObject, &record, static_cast<std::size_t>(size));
        return size;
    };
    if (const auto* bitmap = GdiOf(*layer).objects.bitmap(hgdiobj)) {
        BITMAP record;
        record.bmWidth = bitmap->pixels.width();
        record.bmHeight = bitmap->pixels.height();
        // Pixels are stored in 32 bits whatever depth the bitmap was made from, so a row 10 pixels
        // wide takes 40 bytes.
        record.bmWidthBytes = bitmap->pixels.width() * 4;
        record.bmPlanes = 1;
        record.bmBitsPixel = 32;
        return copyOut(record);
    }
    if (const auto* brush = GdiOf(*layer).objects.brush(hgdiobj)) {
        LOGBRUSH record;
        record.lbStyle = brush->hollow ? BS_NULL : BS_SOLID;
        record.lbColor = brush->colour;
        return copyOut(record);
    }
    return 0;
}

// Every DC keeps the default mapping, so device and logical units agree; the DC is checked
// all the same, so that a stale one fails as it should.
BOOL DPtoLP(HDC hdc, LPPOINT lpPoints, int nCount) {
    // The points are left as they are. A null lpPoints is accepted only with a count of 0, and a
    // negative count fails.
    Layer* layer = CurrentLayer();
    return layer != nullptr && DeviceContextOf(*layer, hdc) != nullptr &&
           (lpPoints != nullptr || nCount == 0) && nCount >= 0;
}

BOOL LPtoDP(HDC hdc, LPPOINT lpPoints, int nCount) {
    // With units that agree, the way back is the same check.
    return DPtoLP(hdc, lpPoints, nCount);
}
