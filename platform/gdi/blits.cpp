// Copying and filling pixels through device contexts, clipped at both ends.
#include "base/rect_math.h"
#include "core/layer_context.h"
#include "gdi/device_context.h"
#include "gdi/own/gdi_state.h"
#include "gdi/wingdi.h"

#include <cstring>
#include <utility>

using platform::CurrentLayer;
using platform::DrawTarget;
using platform::Layer;

namespace {

// Copies `r` (destination buffer coordinates) from the source, which lies `shift` away.
void copyRows(const DrawTarget& source, const DrawTarget& dest, const RECT& r, POINT shift) {
    // Nothing is checked from here on: r must already lie inside the destination's clip, and r
    // moved back by shift inside the source's. With shift.x 10, a row starting at 30 is read from
    // 20.
    const auto bytes = static_cast<std::size_t>(platform::WidthOf(r)) * sizeof(std::uint32_t);
    const auto rowOf = [](const DrawTarget& t, int x, int y) {
        return t.pixels + static_cast<std::size_t>(y) * t.width + x;
    };
    // Within one buffer a copy downwards must take the rows from the bottom up.
    const bool upwards = source.pixels == dest.pixels && shift.y > 0;
    // If rows 0 to 2 move down by one, taking row 0 first would overwrite row 1 before it was
    // read, and row 0 would end up in all three. Overlap within a single row, from a sideways
    // move, is handled by memmove.
    for (int i = 0; i < platform::HeightOf(r); ++i) {
        const int y = upwards ? r.bottom - 1 - i : r.top + i;
        std::memmove(rowOf(dest, r.left, y), rowOf(source, r.left - shift.x, y - shift.y), bytes);
    }
    dest.markDrawn(r);
}

// These operations read no source pixels. BitBlt sends them on to PatBlt, and PatBlt accepts no
// others, so a code added here must also get a branch there.
bool isPatternOperation(DWORD rop) {
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS ||
           rop == WHITENESS;
}

// Negative sizes extend to the left or upwards from the starting point: x 10 with width -4 gives
// left 10 and right 6, which are swapped to cover 6 up to 10.
RECT normalised(int x, int y, int width, int height) {
    RECT r = platform::SizedRect(x, y, width, height);
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace

// For a pattern operation the source DC is never looked at and may be null. Otherwise only SRCCOPY
// is offered, and negative sizes, which PatBlt accepts, are refused.
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
            int nYSrc, DWORD dwRop) {
    if (isPatternOperation(dwRop))
        return PatBlt(hdcDest, nXDest, nYDest, nWidth, nHeight, dwRop);
    Layer* layer = CurrentLayer();
    if (layer == nullptr || dwRop != SRCCOPY || nWidth < 0 || nHeight < 0)
        return FALSE;
    const auto dest = platform::ResolveTarget(hdcDest);
    const auto source = platform::ResolveTarget(hdcSrc);
    if (!dest || !source)
        return FALSE;
    // A source pixel at buffer point p lands at p + shift in the destination buffer.
    const POINT shift{dest->origin.x + nXDest - (source->origin.x + nXSrc),
                      dest->origin.y + nYDest - (source->origin.y + nYSrc)};
    const RECT wanted = dest->toBuffer(platform::SizedRect(nXDest, nYDest, nWidth, nHeight));
    // Each source clip rectangle is moved into destination coordinates, cut to the wanted area,
    // then cut by each destination clip rectangle. With both origins at 0, a source clip of 0 to
    // 100, nXSrc 90, nXDest 0 and width 20, shift.x is -90; the source reaches -90 to 10, so just
    // columns 0 to 9 are copied. The rest of the destination keeps its pixels.
    for (const RECT& from : source->clip.rects()) {
        const RECT reachable =
            platform::Intersection(platform::Offset(from, shift.x, shift.y), wanted);
        if (platform::IsEmpty(reachable))
            continue;
        for (const RECT& to : dest->clip.rects()) {
            const RECT r = platform::Intersection(reachable, to);
            if (!platform::IsEmpty(r))
                copyRows(*source, *dest, r, shift);
        }
    }
    // A copy that is clipped away entirely still succeeds.
    return TRUE;
}

BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || !isPatternOperation(dwRop))
        return FALSE;
    const auto target = platform::ResolveTarget(hdc);
    // The DC is needed besides the target because the selected brush is kept in the DC, not in the
    // DrawTarget.
    const auto* dc = DeviceContextOf(*layer, hdc);
    if (!target || dc == nullptr)
        return FALSE;
    const RECT area = normalised(nXLeft, nYLeft, nWidth, nHeight);
    const auto* brush = GdiOf(*layer).objects.brush(dc->brush);
    // With a hollow brush, or one that no longer exists, PATCOPY and PATINVERT draw nothing and
    // yet succeed. The other three operations do not depend on the brush.
    const bool paints = brush != nullptr && !brush->hollow;
    // A COLORREF has red in its lowest byte, while a pixel here is 0x00RRGGBB, so a colour must
    // pass through PixelOf before it is written.
    const std::uint32_t pattern = paints ? platform::PixelOf(brush->colour) : 0;
    if (dwRop == BLACKNESS)
        target->fill(area, 0x000000);
    else if (dwRop == WHITENESS)
        target->fill(area, 0xFFFFFF);
    else if (dwRop == DSTINVERT)
        target->invert(area, 0xFFFFFF);
    else if (dwRop == PATCOPY && paints)
        target->fill(area, pattern);
    else if (dwRop == PATINVERT && paints)
        target->invert(area, pattern);
    return TRUE;
}

int FillRect(HDC hDC, LPCRECT lprc, HBRUSH hbr) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lprc == nullptr)
        return 0;
    // The brush comes from the argument; the one selected into the DC plays no part and stays
    // selected.
    const auto* brush = GdiOf(*layer).objects.brush(hbr);
    const auto target = platform::ResolveTarget(hDC);
    if (brush == nullptr || !target)
        return 0;
    // A hollow brush paints nothing but counts as success, unlike a handle that is no brush, which
    // gives 0.
    if (!brush->hollow)
        target->fill(*lprc, platform::PixelOf(brush->colour));
    return 1;
}

COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor) {
    const auto target = platform::ResolveTarget(hdc);
    if (!target || !target->setPixel({X, Y}, platform::PixelOf(crColor)))
        return CLR_INVALID;
    // Dropping the top byte keeps a successful result apart from CLR_INVALID, which has all its
    // bits set.
    return crColor & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int nXPos, int nYPos) {
    const auto target = platform::ResolveTarget(hdc);
    // A point outside the clip gives no pixel even when it lies within the buffer, so a hidden
    // part of a window reads as CLR_INVALID.
    const auto pixel = target ? target->pixelAt({nXPos, nYPos}) : std::nullopt;
    return pixel ? platform::ColourOf(*pixel) : CLR_INVALID;
}
