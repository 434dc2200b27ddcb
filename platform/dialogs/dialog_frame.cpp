#include "dialogs/dialog_frame.h"

#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "nonclient/nonclient.h"
#include "system/winwindows.h"

#include <memory>

namespace platform {

namespace {

constexpr std::uint32_t kFrameLine = 0x000000;
// Windows 3.1 fills a dialog frame with the colour of an active caption.
constexpr std::uint32_t kFrameFill = 0x000080;

// One side of the frame. The sides together draw concentric rectangles, one per band; each side
// draws all of them and its DC lets through only its own strip, so the corners join up.
class DialogFrameSide final : public NonClientPart {
  public:
    DialogFrameSide(HWND window, PartEdge edge, std::vector<std::uint32_t> bands)
        : window_(window), edge_(edge), bands_(std::move(bands)) {}

    PartEdge edge() const override { return edge_; }
    int thickness(int /*length*/) const override { return static_cast<int>(bands_.size()); }

    void paint(HDC hdc, int /*width*/, int /*height*/) override {
        RECT windowRect;
        GetWindowRect(window_, &windowRect);
        const RECT strip = PartRect(window_, this);
        const ControlCanvas canvas(hdc);
        if (!canvas)
            return;
        // In the part's coordinates, the window's top-left corner lies at -strip's corner.
        RECT ring =
            Offset(RECT{0, 0, WidthOf(windowRect), HeightOf(windowRect)}, -strip.left, -strip.top);
        for (const std::uint32_t band : bands_) {
            canvas.frame(ring, band);
            ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
        }
    }

  private:
    HWND window_;
    PartEdge edge_;
    std::vector<std::uint32_t> bands_;
};

} // namespace

std::vector<std::uint32_t> DialogFrameBands(DWORD style) {
    if (style & WS_DLGFRAME)
        return {kFrameLine, kFrameFill, kFrameFill, kFrameFill, kFrameLine};
    if (style & WS_BORDER)
        return {kFrameLine};
    return {};
}

int DialogFrameThickness(DWORD style) {
    return static_cast<int>(DialogFrameBands(style).size());
}

void AttachDialogFrame(HWND dialog, DWORD style) {
    const auto bands = DialogFrameBands(style);
    if (bands.empty())
        return;
    for (const PartEdge edge : {PartEdge::Top, PartEdge::Bottom, PartEdge::Left, PartEdge::Right})
        AttachPart(dialog, std::make_unique<DialogFrameSide>(dialog, edge, bands));
}

} // namespace platform
