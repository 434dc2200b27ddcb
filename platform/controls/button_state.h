// What a push button keeps with its window.
#pragma once

#include "core/window_data.h"

namespace platform {

struct ButtonState final : WindowData {
    bool isDefault = false;  // BS_DEFPUSHBUTTON, as the dialog manager sets it
    bool isCheckBox = false; // BS_AUTOCHECKBOX
    bool checked = false;
    bool focused = false;
    bool pushed = false;   // drawn pushed in
    bool tracking = false; // the left button went down in it and has not come up yet
    bool spaceDown = false;
    bool heldPushed = false; // BM_SETSTATE
};

inline ButtonState* ButtonStateOf(HWND hwnd) {
    return GetWindowData<ButtonState>(hwnd);
}

} // namespace platform
