// What a window does with a message its procedure leaves alone.
#include "backend/virtualkeys.h"
#include "base/rect_math.h"
#include "core/pointer_param.h"
#include "core/window.h"
#include "core/window_tree.h"
#include "gdi/wingdi.h"
#include "paint/winpaint.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <algorithm>
#include <cstring>

using platform::Window;
using platform::WindowOf;

namespace {

// The class brush fills whatever the DC lets through: the part to be erased.
LRESULT eraseBackground(const Window& window, HDC hdc) {
    const HBRUSH brush = window.windowClass ? window.windowClass->background : HBRUSH{};
    if (!brush)
        return 0;
    const RECT client{0, 0, platform::WidthOf(window.client), platform::HeightOf(window.client)};
    return FillRect(hdc, &client, brush) != 0;
}

LRESULT copyText(const Window& window, WPARAM room, LPARAM buffer) {
    char* out = platform::ParamPointer<char>(buffer);
    if (out == nullptr || room == 0)
        return 0;
    const std::size_t length = std::min<std::size_t>(window.text.size(), room - 1u);
    std::memcpy(out, window.text.data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT systemKey(Window& window, UINT message, WPARAM key, LPARAM flags) {
    const bool down = message == WM_SYSKEYDOWN;
    const bool alt = (static_cast<DWORD>(flags) & (1u << 29)) != 0;
    // Alt+F4 held down closes the window it was pressed in; its repeats would close each window
    // that comes to the front after it, the main window after a dialog.
    const bool repeat = (static_cast<DWORD>(flags) & (1u << 30)) != 0;
    Window& top = platform::TopLevelOf(window);
    const unsigned modifiers = alt ? platform::ModAlt : 0u;
    for (const auto& part : top.parts)
        if (part->systemKey(down, key, modifiers))
            return 0;
    if (down && alt && !repeat && key == VK_F4)
        SendMessage(top.handle, WM_CLOSE, 0, 0);
    return 0;
}

} // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return 0;
    switch (Msg) {
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_ERASEBKGND:
        return eraseBackground(*window, HDC(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const char* text = platform::ParamPointer<const char>(lParam);
        window->text = text ? text : "";
        return TRUE;
    }
    case WM_GETTEXT:
        return copyText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return systemKey(*window, Msg, wParam, lParam);
    default:
        return 0;
    }
}
