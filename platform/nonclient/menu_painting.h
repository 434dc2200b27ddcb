// Drawing the menu bar and a popup as Windows 3.1 draws them: white, black text in the UI font,
// the highlighted item navy with white text, grayed items in gray.
#pragma once

#include "nonclient/menu.h"
#include "nonclient/menu_layout.h"

#include <cstdint>

namespace platform {

constexpr std::uint32_t kMenuBackground = 0xFFFFFF;
constexpr std::uint32_t kMenuText = 0x000000;
constexpr std::uint32_t kMenuFrame = 0x000000;
constexpr std::uint32_t kMenuHighlight = 0x000080;
constexpr std::uint32_t kMenuHighlightText = 0xFFFFFF;
constexpr std::uint32_t kMenuGrayText = 0x808080;

// Through a DC whose origin is the bar's or the popup's top-left corner; `highlighted` is the
// index of the item to show highlighted, or -1.
void PaintBar(HDC hdc, const Menu& bar, const MenuGeometry& geometry, int highlighted);
void PaintPopup(HDC hdc, const Menu& popup, const MenuGeometry& geometry, int highlighted);

} // namespace platform
