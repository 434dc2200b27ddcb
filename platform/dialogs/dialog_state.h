// What the dialog manager keeps with a dialog window while it runs.
#pragma once

#include "core/window_data.h"
#include "dialogs/windialogs.h"

namespace platform {

struct DialogState final : WindowData {
    DLGPROC procedure = nullptr;
    int defaultId = 0; // of the template's default push button; 0 for none
    bool ended = false;
    int result = 0;
    // The focus when the default look of the push buttons was last brought up to date.
    HWND lookFocus;
    bool lookStale = true;
};

inline DialogState* DialogStateOf(HWND dialog) {
    return GetWindowData<DialogState>(dialog);
}

} // namespace platform
