/*
 * Paints a menu bar or a popup into a device context from a menu and the geometry laid out for it.
 * PaintBar and PaintPopup each make a MenuCanvas for the one paint, fill the background, draw the
 * line or the frame, and leave the items to paintItems. The order matters, as each step draws over
 * the one before. The canvas keeps an item's text inside the item's rectangle and the clip.
 */
#include "nonclient/menu_painting.h"

#include "base/rect_math.h"
#include "gdi/device_context.h"
#include "gdi/name_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// The pixels a DC reaches, for the length of one paint.
class MenuCanvas {
  public:
    // A DC that cannot be resolved leaves the target empty. The drawing methods use it unchecked,
    // so the canvas must be tested before the first of them is called.
    explicit MenuCanvas(HDC hdc) : target_(ResolveTarget(hdc)) {}

    explicit operator bool() const { return target_.has_value(); }

    void fill(const RECT& rect, std::uint32_t pixel) const {
        if (!IsEmpty(rect))
            target_->fill(rect, pixel);
    }

    void frame(const RECT& rect, std::uint32_t pixel) const {
        fill({rect.left, rect.top, rect.right, rect.top + 1}, pixel);
        fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, pixel);
        fill({rect.left, rect.top, rect.left + 1, rect.bottom}, pixel);
        fill({rect.right - 1, rect.top, rect.right, rect.bottom}, pixel);
    }

    // Text kept inside `within`, as everywhere else inside the DC's clip. An item may show a
    // name the system gave (a file's path, say), which is UTF-8: what follows its ASCII start
    // is drawn as the controls draw names, with the glyph stores.
    void text(int x, int y, const MnemonicLabel& label, std::uint32_t pixel,
              const RECT& within) const {
        const std::string_view text = label.text;
        // In "Résumé.txt" this is 1: R is drawn with the UI font, and everything from the first é
        // on, later ASCII letters included, goes to drawName, starting where R ends.
        const std::size_t ascii =
            std::find_if(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
            text.begin();
        const UiFont::Target pixels{target_->pixels, target_->width, target_->height,
                                    target_->width};
        const RECT wanted = target_->toBuffer(within);
        // The clip may be several rectangles, so the text is drawn once for each that it meets,
        // cut to it. These are in the buffer's coordinates, which is why the DC's origin is added
        // to the text's position.
        for (const RECT& clipRect : target_->clip.rects()) {
            const RECT r = Intersection(wanted, clipRect);
            if (IsEmpty(r))
                continue;
            const UiFont& font = UiFont::fromResources();
            const PixelRect clip{r.left, r.top, r.right, r.bottom};
            const int left = x + target_->origin.x, top = y + target_->origin.y;
            // A mnemonic beyond the ASCII start gets no underline, as its index would lie outside
            // the part handed to drawText.
            font.drawText(pixels, left, top, text.substr(0, ascii), pixel, clip,
                          label.underline < static_cast<int>(ascii) ? label.underline : -1);
            if (ascii < text.size())
                drawName(pixels, left + font.textWidth(text.substr(0, ascii)), top,
                         text.substr(ascii), pixel, clip, font);
            target_->markDrawn(r);
        }
    }

  private:
    std::optional<DrawTarget> target_;
};

// A grayed item stays gray under the highlight; one that is only disabled is coloured like an
// enabled one.
std::uint32_t textColour(const MenuItem& item, bool highlighted) {
    if (item.grayed())
        return kMenuGrayText;
    return highlighted ? kMenuHighlightText : kMenuText;
}

void paintItems(const MenuCanvas& canvas, const Menu& menu, const MenuGeometry& geometry,
                int highlighted) {
    const std::size_t count = std::min(menu.items.size(), geometry.items.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RECT& rect = geometry.items[i];
        if (menu.items[i].separator) {
            // A separator from 19 to 27 gets its line, one pixel high, at row 23.
            const int y = (rect.top + rect.bottom) / 2;
            canvas.fill({rect.left, y, rect.right, y + 1}, kMenuGrayText);
            continue;
        }
        const bool lit = static_cast<int>(i) == highlighted;
        if (lit)
            canvas.fill(rect, kMenuHighlight);
        const ItemLabel label = LabelOf(menu.items[i]);
        const std::uint32_t colour = textColour(menu.items[i], lit);
        canvas.text(rect.left + geometry.textInset, rect.top + geometry.textTop, label.label,
                    colour, rect);
        if (!label.key.empty()) {
            // With a right edge at 161, an inset of 16 and a key 24 pixels wide, the key starts at
            // 121.
            const int keyLeft =
                rect.right - geometry.keyInset - UiFont::fromResources().textWidth(label.key);
            canvas.text(keyLeft, rect.top + geometry.textTop, MnemonicLabel{label.key, -1}, colour,
                        rect);
        }
    }
}

} // namespace

void PaintBar(HDC hdc, const Menu& bar, const MenuGeometry& geometry, int highlighted) {
    const MenuCanvas canvas(hdc);
    if (!canvas)
        return;
    const RECT all{0, 0, geometry.width, geometry.height};
    canvas.fill(all, kMenuBackground);
    // LayOutBar ends the items one row above this line, so a highlight does not cover it.
    canvas.fill({0, geometry.height - 1, geometry.width, geometry.height}, kMenuFrame);
    paintItems(canvas, bar, geometry, highlighted);
}

void PaintPopup(HDC hdc, const Menu& popup, const MenuGeometry& geometry, int highlighted) {
    const MenuCanvas canvas(hdc);
    if (!canvas)
        return;
    const RECT all{0, 0, geometry.width, geometry.height};
    canvas.fill(all, kMenuBackground);
    canvas.frame(all, kMenuFrame);
    paintItems(canvas, popup, geometry, highlighted);
}

} // namespace platform
