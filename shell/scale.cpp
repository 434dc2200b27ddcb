// Every pixel of the window shown as N x N screen pixels, N from 1 to the largest the screen
// holds: the window keeps its size on the screen, so the text is laid out again for the width it
// now has, and the text line at the top stays at the top.
#include "shell/scale.h"

#include "layout/view.h"
#include "shell/resource.h"

// The scale the program started with, which Ctrl+0 goes back to; 0 until the first change.
static int nFirstScale;

static void RememberFirstScale() {
    if (nFirstScale == 0)
        nFirstScale = GetDisplayScale();
}

static void ChangeScale(HWND hwnd, int nScale) {
    RememberFirstScale();
    if (nScale == GetDisplayScale())
        return;
    if (nScale < 1 || nScale > GetLargestDisplayScale()) {
        MessageBeep(0);
        return;
    }
    KeepTopTextLine();
    SetDisplayScale(nScale);
    // The window's WM_SIZE came inside the call; if its size did not change, none came.
    ForgetTopTextLine();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScaleCommand(HWND hwnd, WORD wId) {
    switch (wId) {
    case IDM_LARGER:
        ChangeScale(hwnd, GetDisplayScale() + 1);
        break;
    case IDM_SMALLER:
        ChangeScale(hwnd, GetDisplayScale() - 1);
        break;
    case IDM_FIRSTSCALE:
        ChangeScale(hwnd, nFirstScale != 0 ? nFirstScale : GetDisplayScale());
        break;
    case IDM_FULLSCREEN:
        // The host resizes the window when it has done it: its WM_SIZE keeps the text line.
        KeepTopTextLine();
        SetFullScreen(hwnd, !IsFullScreen(hwnd));
        break;
    }
}

void ScaleWheel(HWND hwnd, WPARAM wParam) {
    const short nDelta = static_cast<short>(wParam);
    if (nDelta > 0)
        ScaleCommand(hwnd, IDM_LARGER);
    else if (nDelta < 0)
        ScaleCommand(hwnd, IDM_SMALLER);
}

void SetKeptScale(int nScale) {
    RememberFirstScale();
    if (nScale <= GetLargestDisplayScale())
        SetDisplayScale(nScale);
}

void ResetScale(void) {
    nFirstScale = 0;
}
