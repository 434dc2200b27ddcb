#include "dialogs/dialog_window.h"
#include "core/window_creation.h"

#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "controls/wincontrols.h"
#include "core/window.h"
#include "core/winmessages.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_state.h"
#include "gdi/wingdi.h"
#include "paint/winpaint.h"

namespace platform {

namespace {

constexpr std::uint32_t kDialogBackground = 0xFFFFFF;

// The controls are left out: a picture a dialog procedure drew into one of them before the
// default paint ran must stay, and every control paints its own background anyway.
LRESULT eraseAroundControls(HWND hwnd, HDC hdc) {
    const Window* dialog = WindowOf(hwnd);
    const ControlCanvas canvas(hdc);
    if (dialog == nullptr || !canvas)
        return TRUE;
    Region background(RECT{0, 0, WidthOf(dialog->client), HeightOf(dialog->client)});
    for (const HWND child : dialog->children)
        if (const Window* control = WindowOf(child); control && control->visible)
            background.subtract(control->rect);
    for (const RECT& rect : background.rects())
        canvas.fill(rect, kDialogBackground);
    return TRUE;
}

LRESULT defaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return eraseAroundControls(hwnd, HDC(wParam));
    case WM_CLOSE:
        // Closing a dialog is cancelling it, which its procedure may refuse.
        PostMessage(hwnd, WM_COMMAND, IDCANCEL,
                    MAKELONG(GetDlgItem(hwnd, IDCANCEL).value, BN_CLICKED));
        return 0;
    case DM_GETDEFID: {
        const DialogState* state = DialogStateOf(hwnd);
        if (state == nullptr || state->defaultId == 0)
            return 0;
        return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
    }
    case DM_SETDEFID:
        if (DialogState* state = DialogStateOf(hwnd)) {
            state->defaultId = wParam;
            state->lookStale = true;
            UpdateDefaultButtonLook(hwnd);
        }
        return TRUE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A dialog destroyed while its modal loop waits ends that loop, which has to wake up to see it.
void wakeModalLoop(HWND hwnd) {
    if (DialogState* state = DialogStateOf(hwnd); state && !state->ended) {
        state->ended = true;
        PostMessage(nullptr, WM_NULL, 0, 0);
    }
}

} // namespace

LRESULT DialogWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        wakeModalLoop(hwnd);
    if (const DialogState* state = DialogStateOf(hwnd); state && state->procedure)
        if (state->procedure(hwnd, message, wParam, lParam))
            return TRUE;
    return defaultHandling(hwnd, message, wParam, lParam);
}

bool RegisterDialogClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = DialogWindowProcedure;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kDialogClassName;
    return RegisterLayerClass(wc);
}

} // namespace platform
