// What a push button looks like, Windows 3.1's way: a light grey face in a black border with its
// corners cut, lit from the top left; a second black line around the default button; sunken,
// with its text one pixel down and right, while it is pushed in.
#pragma once

#include "base/wintypes.h"

#include <cstdint>
#include <string_view>

namespace platform {

constexpr std::uint32_t kButtonFace = 0xC0C0C0;
constexpr std::uint32_t kButtonHighlight = 0xFFFFFF;
constexpr std::uint32_t kButtonShadow = 0x808080;
constexpr std::uint32_t kButtonBorder = 0x000000;
constexpr std::uint32_t kButtonText = 0x000000;
constexpr std::uint32_t kButtonGrayText = 0x808080;
// The cut corners show the dialog's white.
constexpr std::uint32_t kButtonCorner = 0xFFFFFF;

struct PushButtonLook {
    std::string_view label; // with its '&' mark
    bool isDefault = false;
    bool pushed = false;
    bool focused = false; // a dotted frame around the text
    bool enabled = true;  // grey text when not
};

void PaintPushButton(HDC hdc, int width, int height, const PushButtonLook& look);

// A check box: a square in a black frame at the left, white, grey while the mouse holds it,
// crossed when checked; its text to the right on the dialog's white.
constexpr int kCheckBoxSize = 13;

struct CheckBoxLook {
    std::string_view label; // with its '&' mark
    bool checked = false;
    bool pushed = false;
    bool focused = false; // a dotted frame around the text
    bool enabled = true;  // grey text when not
};

void PaintCheckBox(HDC hdc, int width, int height, const CheckBoxLook& look);

} // namespace platform
