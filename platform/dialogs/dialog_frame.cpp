#include "dialogs/dialog_frame.h"

#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "core/window.h"
#include "gdi/name_text.h"
#include "gdi/uifont.h"
#include "nonclient/nonclient.h"
#include "core/winwindows.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {

constexpr std::uint32_t kFrameLine = 0x000000;
// Windows 3.1 fills a dialog frame with the colour of an active caption.
constexpr std::uint32_t kFrameFill = 0x000080;
constexpr std::uint32_t kCaptionText = 0xFFFFFF;
// Navy rows above and below the caption's line of text.
constexpr int kCaptionPadding = 2;

bool hasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// The frame's concentric rectangles, one per band, drawn through a part's DC: the DC lets
// through only the part's own strip, so the parts together join up at the corners.
void paintBands(const ControlCanvas& canvas, HWND window, const NonClientPart* part,
                const std::vector<std::uint32_t>& bands) {
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    const RECT strip = PartRect(window, part);
    // In the part's coordinates, the window's top-left corner lies at -strip's corner.
    RECT ring =
        Offset(RECT{0, 0, WidthOf(windowRect), HeightOf(windowRect)}, -strip.left, -strip.top);
    for (const std::uint32_t band : bands) {
        canvas.frame(ring, band);
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    }
}

// One side of the frame.
class DialogFrameSide final : public NonClientPart {
  public:
    DialogFrameSide(HWND window, PartEdge edge, std::vector<std::uint32_t> bands)
        : window_(window), edge_(edge), bands_(std::move(bands)) {}

    PartEdge edge() const override { return edge_; }
    int thickness(int /*length*/) const override { return static_cast<int>(bands_.size()); }

    void paint(HDC hdc, int /*width*/, int /*height*/) override {
        if (const ControlCanvas canvas(hdc); canvas)
            paintBands(canvas, window_, this, bands_);
    }

  private:
    HWND window_;
    PartEdge edge_;
    std::vector<std::uint32_t> bands_;
};

// The caption bar, just inside the top of the frame. It spans the window's whole width, as a
// top part does, so its ends draw the frame's sides.
class DialogCaption final : public NonClientPart {
  public:
    DialogCaption(HWND window, std::vector<std::uint32_t> bands, int height)
        : window_(window), bands_(std::move(bands)), height_(height) {}

    PartEdge edge() const override { return PartEdge::Top; }
    int thickness(int /*length*/) const override { return height_; }

    void paint(HDC hdc, int width, int height) override {
        const ControlCanvas canvas(hdc);
        if (!canvas)
            return;
        paintBands(canvas, window_, this, bands_);
        const int side = static_cast<int>(bands_.size());
        const RECT bar{side, 0, width - side, height - 1};
        canvas.fill(bar, kFrameFill);
        canvas.fill(RECT{side, height - 1, width - side, height}, kFrameLine);
        const Window* window = WindowOf(window_);
        const std::string text = window ? window->text : std::string();
        const int left = std::max(bar.left + kCaptionPadding, (width - nameWidth(text)) / 2);
        canvas.name(left, kCaptionPadding, text, kCaptionText, bar);
    }

  private:
    HWND window_;
    std::vector<std::uint32_t> bands_;
    int height_;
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

int DialogCaptionHeight(DWORD style) {
    return hasCaption(style) ? UiFont::fromResources().charHeight() + 2 * kCaptionPadding + 1 : 0;
}

void AttachDialogFrame(HWND dialog, DWORD style) {
    const auto bands = DialogFrameBands(style);
    if (bands.empty())
        return;
    // The top side first, so that the caption lies inside it.
    for (const PartEdge edge : {PartEdge::Top, PartEdge::Bottom, PartEdge::Left, PartEdge::Right})
        AttachPart(dialog, std::make_unique<DialogFrameSide>(dialog, edge, bands));
    if (hasCaption(style))
        AttachPart(dialog,
                   std::make_unique<DialogCaption>(dialog, bands, DialogCaptionHeight(style)));
}

} // namespace platform
