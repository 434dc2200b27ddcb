// What a window manager's close button does: WM_DELETE_WINDOW sent to an X window.
#pragma once

#include <string>

namespace testing_support {

bool AskXWindowToClose(const std::string& display, unsigned long window);

} // namespace testing_support
