/*
 * Shows a text label or an icon and keeps the picture in step with the window's text and enabled
 * state. WM_CREATE builds the state from the window's style and, for an icon, loads the image and
 * sizes the control; later messages reach the handler with that state. The text stays with the
 * window and is read again at each paint, while the icon is held in the state and loaded anew when
 * the text changes. SS_USERITEM passes through the same steps but is neither drawn nor invalidated
 * here.
 */
#include "controls/static_control.h"
#include "controls/state_dispatch.h"
#include "core/window.h"

#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "controls/static_text.h"
#include "controls/wincontrols.h"
#include "core/winmessages.h"
#include "gdi/icon_image.h"
#include "gdi/wingdi.h"
#include "gdi/winicons.h"
#include "paint/winpaint.h"

#include <string>

namespace platform {

namespace {

constexpr std::uint32_t kStaticBackground = 0xFFFFFF;
constexpr std::uint32_t kStaticText = 0x000000;
constexpr std::uint32_t kStaticGrayText = 0x808080;

struct StaticState final : WindowData {
    DWORD style = 0;
    HICON icon; // SS_ICON
    DWORD kind() const { return style & SS_TYPEMASK; }
};

bool showsText(const StaticState& state) {
    return state.kind() == SS_LEFT || state.kind() == SS_CENTER || state.kind() == SS_RIGHT;
}

std::string textOf(HWND hwnd) {
    const Window* window = WindowOf(hwnd);
    return window ? window->text : std::string();
}

void paintText(HWND hwnd, const StaticState& state, HDC hdc, const RECT& client) {
    const ControlCanvas canvas(hdc);
    canvas.fill(client, kStaticBackground);
    const std::string text = textOf(hwnd);
    // With SS_NOPREFIX a '&' stays in the text, and -1 says that no character is underlined.
    const MnemonicLabel label =
        (state.style & SS_NOPREFIX) ? MnemonicLabel{text, -1} : parseMnemonic(text);
    const FittedLabel fitted = FitLabel(label, WidthOf(client));
    int x = 0;
    // Placed by the ink of the label as already shortened: ink 41 wide in a client area 100 wide
    // starts at 29 when centred and at 59 when right-aligned.
    if (state.kind() == SS_CENTER)
        x = (WidthOf(client) - InkWidth(fitted)) / 2;
    else if (state.kind() == SS_RIGHT)
        x = WidthOf(client) - InkWidth(fitted);
    const std::uint32_t colour = IsWindowEnabled(hwnd) ? kStaticText : kStaticGrayText;
    DrawLabel(canvas, x, 0, fitted, colour, client);
}

void paint(HWND hwnd, const StaticState& state) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (showsText(state)) {
        paintText(hwnd, state, hdc, client);
    } else if (state.kind() == SS_ICON) {
        // WM_ERASEBKGND clears nothing, so without this fill a former icon would show through the
        // transparent parts of a new one.
        ControlCanvas(hdc).fill(client, kStaticBackground);
        DrawIcon(hdc, 0, 0, state.icon);
    }
    // Anything else, SS_USERITEM above all, is its owner's to draw.
    EndPaint(hwnd, &ps);
}

HICON iconNamed(HWND hwnd, const std::string& name) {
    const Window* window = WindowOf(hwnd);
    return LoadIcon(window ? window->instance : HINSTANCE{}, name.c_str());
}

LRESULT create(HWND hwnd, LPARAM lParam) {
    const CREATESTRUCT* create = CreateStructOf(lParam);
    if (create == nullptr)
        return -1;
    auto state = std::make_unique<StaticState>();
    state->style = static_cast<DWORD>(create->style);
    if (state->kind() == SS_ICON) {
        state->icon = iconNamed(hwnd, create->lpszName ? create->lpszName : "");
        // An icon static takes the icon's size, whatever the template says.
        MoveWindow(hwnd, create->x, create->y, kIconSize, kIconSize, FALSE);
    }
    // The state is attached last, so a message that arrives during the MoveWindow above finds none
    // and gets the default handling.
    return SetWindowData(hwnd, std::move(state)) ? 0 : -1;
}

LRESULT setText(HWND hwnd, StaticState& state, WPARAM wParam, LPARAM lParam) {
    // The default handling must store the text first, because textOf reads the icon's name back
    // from the window.
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    if (state.kind() == SS_ICON)
        state.icon = iconNamed(hwnd, textOf(hwnd));
    if (state.kind() != SS_USERITEM)
        InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

LRESULT handle(HWND hwnd, StaticState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        paint(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // the paint covers every pixel it should
    case WM_SETTEXT:
        return setText(hwnd, state, wParam, lParam);
    case WM_ENABLE:
        // The text's colour is picked from the enabled state at paint time, so black turns to gray
        // only with a repaint.
        if (state.kind() != SS_USERITEM)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT StaticProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchWithState<StaticState>(hwnd, message, wParam, lParam, create, handle);
}

bool RegisterStaticClass() {
    return RegisterControlClass(kStaticClassName, StaticProcedure);
}

} // namespace platform
