/*
 * Paints one part through a DC placed on its rectangle, so the part draws from (0, 0).
 */
#include "nonclient/nonclient.h"

#include "base/rect_math.h"
#include "gdi/device_context.h"

namespace platform {

void PaintPartAt(HWND hwnd, NonClientPart& part, const RECT& area) {
    // A hidden scroll bar has thickness 0.
    if (IsEmpty(area))
        return;
    const HDC hdc = MakeWindowDC(hwnd, area, std::nullopt);
    part.paint(hdc, WidthOf(area), HeightOf(area));
    FreeDC(hdc);
}

void RedrawPart(HWND hwnd, NonClientPart* part) {
    if (part != nullptr)
        PaintPartAt(hwnd, *part, PartRect(hwnd, part));
}

} // namespace platform
