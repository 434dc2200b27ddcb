/*
 * Turns a DC handle into a buffer, an origin and a clip, and does the pixel work on them. Drawing
 * calls go through ResolveTarget, which looks the DC up in the running layer and builds a
 * DrawTarget from its window's top-level surface or its selected bitmap. The target's methods move
 * logical coordinates by the origin and write only inside the clip, which is kept within the
 * buffer and so stands in for bounds checks. A target holds raw pointers, so it is to be resolved
 * afresh for each call and not kept. MakeWindowDC and FreeDC keep the selection counts of the
 * objects a DC holds in balance.
 */
#include "gdi/device_context.h"

#include "base/pixel_buffer.h"
#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/window_tree.h"
#include "gdi/own/gdi_state.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <cstring>

namespace platform {

// With the origin at (104, 74), logical (5, 5) lies at (109, 79) in the buffer.
RECT DrawTarget::toBuffer(const RECT& logical) const {
    return Offset(logical, origin.x, origin.y);
}

void DrawTarget::markDrawn(const RECT& bufferRect) const {
    // A memory DC's target has no surface, so drawing into a bitmap records nothing.
    if (surface != nullptr)
        surface->markDrawn(bufferRect);
}

void DrawTarget::fill(const RECT& logical, std::uint32_t pixel) const {
    const RECT wanted = toBuffer(logical);
    for (const RECT& clipRect : clip.rects()) {
        // The clip lies within the buffer, so r does too, and the row arithmetic below needs no
        // further check.
        const RECT r = Intersection(wanted, clipRect);
        if (IsEmpty(r))
            continue;
        // The first row is filled, the others copied from it.
        std::uint32_t* first = pixels + static_cast<std::size_t>(r.top) * width + r.left;
        // Relies on r not being empty, which the test above ensures: the first row is written
        // before any loop condition is reached.
        FillPixels(first, WidthOf(r), pixel);
        for (int y = r.top + 1; y < r.bottom; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * width + r.left, first,
                        static_cast<std::size_t>(WidthOf(r)) * sizeof(std::uint32_t));
        markDrawn(r);
    }
}

// Inverts by XOR, so doing it twice with the same mask restores the pixels: 0x123456 with mask
// 0xFFFFFF becomes 0xEDCBA9 and then 0x123456 again. For the same reason the clip's rectangles
// must not overlap, or a pixel reached twice would look untouched.
void DrawTarget::invert(const RECT& logical, std::uint32_t mask) const {
    const RECT wanted = toBuffer(logical);
    for (const RECT& clipRect : clip.rects()) {
        const RECT r = Intersection(wanted, clipRect);
        for (int y = r.top; y < r.bottom; ++y) {
            std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
            for (int x = r.left; x < r.right; ++x)
                row[x] ^= mask;
        }
        markDrawn(r);
    }
}

std::optional<std::uint32_t> DrawTarget::pixelAt(POINT logical) const {
    const POINT at{logical.x + origin.x, logical.y + origin.y};
    // This one test covers both visibility and the buffer's bounds, so it must come before the
    // index is formed.
    if (!clip.contains(at))
        return std::nullopt;
    return pixels[static_cast<std::size_t>(at.y) * width + at.x];
}

bool DrawTarget::setPixel(POINT logical, std::uint32_t pixel) const {
    const POINT at{logical.x + origin.x, logical.y + origin.y};
    if (!clip.contains(at))
        return false;
    pixels[static_cast<std::size_t>(at.y) * width + at.x] = pixel;
    // Right and bottom are exclusive, so this marks exactly one pixel.
    markDrawn({at.x, at.y, at.x + 1, at.y + 1});
    return true;
}

// The layer's DC table owns the DC; the pointer is good only until FreeDC removes it.
DeviceContext* DeviceContextOf(Layer& layer, HDC hdc) {
    return GdiOf(layer).dcs.find(hdc.value);
}

namespace {

std::optional<DrawTarget> windowTarget(const DeviceContext& dc) {
    // The DC keeps only the window's handle and looks it up on each use, so a DC that outlives its
    // window resolves to nothing.
    Window* window = WindowOf(dc.window);
    if (window == nullptr)
        return std::nullopt;
    // A child window draws into the pixels of its top-level window, at its own offset within them.
    Window& top = TopLevelOf(*window);
    if (top.surface == nullptr)
        return std::nullopt;
    PixelBuffer& buffer = top.surface->pixels;
    // Without an area of its own the DC follows the client area as it is now, so a resize after
    // the DC was made is taken into account.
    const RECT area = dc.area.value_or(window->client);
    const POINT windowOrigin = OriginInSurface(*window);

    DrawTarget target;
    target.pixels = buffer.data();
    target.width = buffer.width();
    target.height = buffer.height();
    // The area is relative to the window: a window at (100, 50) in the surface with an area
    // starting at (4, 24) puts logical (0, 0) at (104, 74).
    target.origin = {windowOrigin.x + area.left, windowOrigin.y + area.top};
    target.surface = top.surface.get();
    // Cutting to the buffer's bounds is what lets the drawing methods write without checking them.
    const RECT visible = Intersection(VisibleInSurface(*window, area), buffer.bounds());
    // The limit is in logical coordinates, so it must be moved by the origin before it is cut with
    // the visible part, which is in buffer coordinates. The move is made on a copy; the DC's own
    // limit stays logical for the next use.
    if (dc.limit) {
        target.clip = *dc.limit;
        target.clip.offset(target.origin.x, target.origin.y);
        target.clip.intersect(visible);
    } else {
        target.clip = Region(visible);
    }
    return target;
}

std::optional<DrawTarget> memoryTarget(const Layer& layer, const DeviceContext& dc) {
    Bitmap* bitmap = GdiOf(layer).objects.bitmap(dc.bitmap);
    if (bitmap == nullptr)
        return std::nullopt;
    // The origin and the surface keep their defaults: logical and buffer coordinates are the same
    // in a bitmap, and there is no window to show it in.
    DrawTarget target;
    target.pixels = bitmap->pixels.data();
    target.width = bitmap->pixels.width();
    target.height = bitmap->pixels.height();
    target.clip = Region(bitmap->pixels.bounds());
    return target;
}

// Undoes one selection when a DC goes away. The object may be gone by then, so both lookups are
// tested. Clearing selectedInto frees a bitmap for selection into another DC.
void deselect(Layer& layer, HGDIOBJ object) {
    if (auto* found = GdiOf(layer).objects.find(object))
        found->selections = std::max(found->selections - 1, 0);
    if (auto* bitmap = GdiOf(layer).objects.bitmap(object))
        bitmap->selectedInto = nullptr;
}

} // namespace

std::optional<DrawTarget> ResolveTarget(HDC hdc) {
    Layer* layer = CurrentLayer();
    const DeviceContext* dc = layer ? DeviceContextOf(*layer, hdc) : nullptr;
    if (dc == nullptr)
        return std::nullopt;
    return dc->kind == DeviceContext::Kind::Window ? windowTarget(*dc) : memoryTarget(*layer, *dc);
}

HDC MakeWindowDC(HWND hwnd, std::optional<RECT> area, std::optional<Region> limit) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    // The bitmap is left unset, which is how FreeDC knows that there is none to release. The
    // window is not checked here; a handle that names none shows up when the DC is resolved.
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Window;
    dc->window = hwnd;
    dc->area = area;
    dc->limit = std::move(limit);
    GdiState& gdi = GdiOf(*layer);
    dc->brush = HBRUSH(gdi.objects.stock(WHITE_BRUSH));
    gdi.objects.find(dc->brush)->selections++;
    return HDC(gdi.dcs.add(std::move(dc)));
}

void FreeDC(HDC hdc) {
    Layer* layer = CurrentLayer();
    // Taking the DC out of the table first makes its handle stale, while the local owner keeps the
    // record alive long enough to read its brush and bitmap. A handle that is not in the table is
    // ignored, so freeing twice does not lower the counts twice.
    auto dc = layer ? GdiOf(*layer).dcs.remove(hdc.value) : nullptr;
    if (dc == nullptr)
        return;
    deselect(*layer, dc->brush);
    if (dc->bitmap)
        deselect(*layer, dc->bitmap);
}

} // namespace platform
