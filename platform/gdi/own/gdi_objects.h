// The GDI objects of the layer: device bitmaps and brushes, in one handle table as Windows
// keeps them, with the stock objects that can be neither deleted nor replaced.
#pragma once

#include "base/handle_table.h"
#include "base/pixel_buffer.h"

#include <array>
#include <variant>

namespace platform {

struct Bitmap {
    PixelBuffer pixels;
    HDC selectedInto; // a bitmap lives in at most one DC at a time
};

struct Brush {
    bool hollow = false; // NULL_BRUSH paints nothing
    COLORREF colour = 0;
};

struct GdiObject {
    std::variant<Bitmap, Brush> body;
    bool stock = false;
    int selections = 0; // DCs that have it selected
};

class GdiObjects {
  public:
    GdiObjects();

    HGDIOBJ add(GdiObject object);
    GdiObject* find(HGDIOBJ handle) const { return table_.find(handle.value); }
    Bitmap* bitmap(HGDIOBJ handle) const;
    Brush* brush(HGDIOBJ handle) const;
    // False for stock objects and objects still selected.
    bool remove(HGDIOBJ handle);
    // Stock objects included.
    std::size_t size() const { return table_.size(); }

    HGDIOBJ stock(int id) const;
    // What a memory DC holds until a bitmap is selected into it: 1 x 1, black.
    HBITMAP defaultBitmap() const { return defaultBitmap_; }

  private:
    static constexpr int kStockBrushes = 6;

    HandleTable<GdiObject> table_;
    std::array<HGDIOBJ, kStockBrushes> stockBrushes_{};
    HBITMAP defaultBitmap_;
};

} // namespace platform
