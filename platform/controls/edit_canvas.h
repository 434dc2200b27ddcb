// What the edit and list box controls draw with: rectangles, the dotted focus frame and names
// (through name_text, so Chinese and odd bytes show), all through a DC and within its clip.
#pragma once

#include "gdi/device_context.h"
#include "gdi/wingdi.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The colours of Windows 3.1's text controls, 0x00RRGGBB.
constexpr std::uint32_t kControlText = 0x000000;
constexpr std::uint32_t kControlBackground = 0xFFFFFF;
constexpr std::uint32_t kHighlight = 0x000080; // navy
constexpr std::uint32_t kHighlightText = 0xFFFFFF;
constexpr std::uint32_t kGrayText = 0x808080;

// Valid for one paint: it holds on to the pixels the DC reaches.
class ControlCanvas {
  public:
    explicit ControlCanvas(HDC hdc);

    // False when the DC reaches nothing (a stale DC, a window gone).
    explicit operator bool() const { return target_.has_value(); }

    // All rectangles in the DC's logical coordinates.
    void fill(const RECT& rect, std::uint32_t pixel) const;
    // Every pixel turned into its opposite colour: white into black, navy into yellow.
    void invert(const RECT& rect) const;
    // A line one pixel wide just inside the rectangle.
    void frame(const RECT& rect, std::uint32_t pixel) const;
    // Every other pixel just inside the rectangle inverted, so drawing it twice takes it away.
    void focusFrame(const RECT& rect) const;
    // A name in the UI font (Chinese from the glyph store), its line's top-left corner at
    // (x, y), touching nothing outside `clip`.
    void name(int x, int y, std::string_view text, std::uint32_t pixel, const RECT& clip) const;

  private:
    std::optional<DrawTarget> target_;
};

} // namespace platform
