// The window class a test's own window is made of: the program's instance, a white background,
// a procedure of the test's.
#pragma once

#include "platform/resources.h"
#include "platform/win.h"

namespace testing_support {

inline void RegisterWhiteWindowClass(const char* lpszClassName,
                                     platform::WindowProcedure lpfnWndProc,
                                     UINT style = CS_HREDRAW | CS_VREDRAW) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = lpfnWndProc;
    wc.hInstance = kProgramInstance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = lpszClassName;
    RegisterClass(&wc);
}

} // namespace testing_support
