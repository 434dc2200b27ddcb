// Registering classes, making windows and destroying them.
#include "core/window_creation.h"

#include "base/metrics.h"
#include "base/rect_math.h"
#include "base/resource_ids.h"
#include "core/layer_context.h"
#include "core/own/window_state.h"
#include "core/pointer_param.h"
#include "core/update_regions.h"
#include "core/window_layout.h"
#include "core/window_tree.h"
#include "core/winmessages.h"

#include <algorithm>
#include <string>

using platform::CurrentLayer;
using platform::Layer;
using platform::Window;
using platform::WindowOf;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// An integer id packed into the pointer becomes its decimal text, so id 5 gives "#5"; a real
// string is copied as it is.
std::string resourceName(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// Only the low 16 bits are compared, so the default is recognised whether or not the value was
// sign-extended to an int.
bool isDefault(int value) {
    return (value & 0xFFFF) == CW_USEDEFAULT;
}

// Where a top-level window goes: as asked, or where the layer puts windows by default.
RECT topLevelPlacement(const platform::Backend& backend, int x, int y, int width, int height) {
    const int screenWidth = backend.screenWidth();
    const int screenHeight = backend.screenHeight();
    // A default x decides y too, and a default width decides the height, whatever the caller
    // passed for them.
    if (isDefault(x)) {
        x = screenWidth / platform::kDefaultInsetDivisor;
        y = screenHeight / platform::kDefaultInsetDivisor;
    }
    if (isDefault(width)) {
        width = screenWidth * platform::kDefaultSizeNumerator / platform::kDefaultSizeDenominator;
        height = screenHeight * platform::kDefaultSizeNumerator / platform::kDefaultSizeDenominator;
    }
    return platform::SizedRect(x, y, platform::LimitedSide(width), platform::LimitedSide(height));
}

// A child has no default place: each value that asks for the default becomes 0 on its own,
// independent of the others.
RECT childPlacement(int x, int y, int width, int height) {
    const auto given = [](int value) { return isDefault(value) ? 0 : value; };
    return platform::SizedRect(given(x), given(y), platform::LimitedSide(given(width)),
                               platform::LimitedSide(given(height)));
}

// Gives a top-level window its pixels and its native window. The window's rect must already be
// set, since position and size are taken from it.
void makeNative(Layer& layer, Window& window, platform::NativeWindowKind kind) {
    platform::NativeWindowRequest request;
    request.kind = kind;
    request.title = window.text;
    request.x = window.rect.left;
    request.y = window.rect.top;
    // The backend is asked for at least 1 x 1, even when the window's own rect is empty.
    request.width = std::max(window.width(), 1);
    request.height = std::max(window.height(), 1);
    // The owner may be a child, which has no native window, so the top-level window above it is
    // named as owner.
    if (const Window* owner = WindowOf(window.owner))
        request.owner = platform::TopLevelOf(const_cast<Window&>(*owner)).native;
    window.surface = std::make_unique<platform::WindowSurface>();
    window.surface->pixels = platform::PixelBuffer(window.width(), window.height(), kWhite);
    window.native = layer.backend().createWindow(request);
    // The icon is optional: the entry may be unfilled, and it gives nullptr for a stale handle.
    const auto iconPixels = layer.rooms.iconPixels;
    if (const std::uint32_t* pixels = iconPixels ? iconPixels(window.windowClass->icon) : nullptr)
        layer.backend().setWindowIcon(window.native, pixels);
}

// Everything about the window but its messages; nothing when the class or parent is wrong.
HWND makeWindow(Layer& layer, platform::NativeWindowKind kind, LPCSTR className, LPCSTR name,
                DWORD style, RECT place, HWND parent, HMENU menu, HINSTANCE instance) {
    auto windowClass = layer.classes.find(className);
    const bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = WindowOf(parent);
    // A top-level window may have no parent, but a handle that is given and stale fails for both
    // kinds; a child must have a live one.
    if (windowClass == nullptr || (child && parentWindow == nullptr) ||
        (parent && parentWindow == nullptr))
        return nullptr;

    auto window = std::make_unique<Window>();
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    window->style = style & ~WS_VISIBLE; // visibility is the window's state, not its style
    window->instance = instance;
    window->text = name ? name : "";
    // One argument serves two purposes: it is a child's parent but any other window's owner. In
    // the same way the menu argument carries a child's id.
    window->parent = child ? parent : HWND{};
    window->owner = child ? HWND{} : parent;
    window->childId = child ? menu.value : 0;
    window->menu = child ? HMENU{} : menu;
    window->enabled = (style & WS_DISABLED) == 0;
    window->rect = place;
    // Ownership moves into the handle table on the next line, so the plain pointer is taken first.
    // It may be used only once the handle proves valid.
    Window* made = window.get();
    const HWND hwnd(layer.windows.add(std::move(window)));
    if (!hwnd)
        return nullptr;
    made->handle = hwnd;
    if (child) {
        // The list runs from bottom to top, so a new child starts above its siblings.
        parentWindow->children.push_back(hwnd);
    } else {
        layer.topLevels.push_back(hwnd);
        makeNative(layer, *made, kind);
    }
    // The parts must be attached before the layout below, or the client area would cover the room
    // they take. The window is looked up again because the call goes out to another room.
    if (const auto attachParts = layer.rooms.attachParts)
        attachParts(hwnd);
    if (Window* laidOut = WindowOf(hwnd))
        laidOut->client = platform::LayOutParts(*laidOut);
    return hwnd;
}

// Width in the low word and height in the high word, as WM_SIZE carries them; each side keeps only
// its low 16 bits.
LPARAM clientSize(const Window& window) {
    return MAKELONG(static_cast<WORD>(platform::WidthOf(window.client)),
                    static_cast<WORD>(platform::HeightOf(window.client)));
}

// Takes the handle out of the message queue, the input state and the window lists, then destroys
// the native window. The Window object itself stays in the handle table until DestroyWindow
// removes it.
void forgetWindow(Layer& layer, Window& window) {
    const HWND hwnd = window.handle;
    layer.queue.forget(hwnd);
    auto& input = layer.input;
    if (input.capture == hwnd)
        input.capture = nullptr;
    for (auto* hold : {&input.mouseHolder, &input.keyboardHolder})
        if (hold->window == hwnd)
            *hold = {};
    if (Window* parent = platform::ParentOf(window))
        std::erase(parent->children, hwnd);
    std::erase(layer.topLevels, hwnd);
    if (window.native != 0)
        layer.backend().destroyWindow(window.native);
}

} // namespace

// Gives 0 when no layer runs, when the name or the procedure is null, or when the name is an
// integer id instead of a string. The fields are copied into the layer's own WindowClass, which is
// then handed to the class table.
ATOM RegisterClass(const WNDCLASS* lpWndClass) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr ||
        lpWndClass->lpfnWndProc == nullptr || IS_INTRESOURCE(lpWndClass->lpszClassName))
        return 0;
    platform::WindowClass windowClass;
    windowClass.name = lpWndClass->lpszClassName;
    windowClass.style = lpWndClass->style;
    windowClass.procedure = lpWndClass->lpfnWndProc;
    windowClass.instance = lpWndClass->hInstance;
    windowClass.icon = lpWndClass->hIcon;
    windowClass.cursor = lpWndClass->hCursor;
    windowClass.background = lpWndClass->hbrBackground;
    // A null name means no menu and has to be caught here: resourceName would take it for integer
    // id 0 and give "#0".
    windowClass.hasMenu = lpWndClass->lpszMenuName != nullptr;
    if (windowClass.hasMenu)
        windowClass.menuName = resourceName(lpWndClass->lpszMenuName);
    return layer->classes.add(std::move(windowClass));
}

namespace platform {

// A class that is already there counts as success, so a control can call this before each use
// without registering twice.
bool RegisterLayerClass(const WNDCLASS& windowClass) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return false;
    return layer->classes.find(windowClass.lpszClassName) != nullptr ||
           RegisterClass(&windowClass) != 0;
}

} // namespace platform

// Works only while WM_CREATE is being handled: the token dies with the PointerParam in
// CreateWindowOfKind, and after that the result is nullptr.
LPCREATESTRUCT CreateStructOf(LPARAM lParam) {
    return platform::ParamPointer<CREATESTRUCT>(lParam);
}

namespace platform {

// The order is fixed: the window is made and laid out, then gets WM_CREATE, then WM_SIZE, and is
// shown last. Each message may destroy the window, so the handle is checked again after it, and
// the caller gets a null handle if the window is gone.
HWND CreateWindowOfKind(NativeWindowKind kind, LPCSTR lpClassName, LPCSTR lpWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    const RECT place = (dwStyle & WS_CHILD)
                           ? childPlacement(x, y, nWidth, nHeight)
                           : topLevelPlacement(layer->backend(), x, y, nWidth, nHeight);
    const HWND hwnd = makeWindow(*layer, kind, lpClassName, lpWindowName, dwStyle, place,
                                 hWndParent, hMenu, hInstance);
    if (!hwnd)
        return nullptr;

    CREATESTRUCT create;
    create.lpCreateParams = lpParam;
    create.hInstance = hInstance;
    create.hMenu = hMenu;
    create.hwndParent = hWndParent;
    create.cx = WidthOf(place);
    create.cy = HeightOf(place);
    create.x = place.left;
    create.y = place.top;
    // The style as the caller gave it, so WS_VISIBLE can still be seen here although makeWindow
    // took it out of the window's own style.
    create.style = static_cast<LONG>(dwStyle);
    create.lpszName = lpWindowName;
    create.lpszClass = lpClassName;
    {
        // The inner block keeps the token alive for just this one message.
        const PointerParam createParam(&create);
        // A procedure that answers -1 refuses the window, which is then destroyed before it has
        // had a WM_SIZE or been shown.
        if (SendMessage(hwnd, WM_CREATE, 0, createParam.value()) == -1) {
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    // The window may have been destroyed while it was being created.
    const Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZENORMAL, clientSize(*window));
    if ((dwStyle & WS_VISIBLE) && WindowOf(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return WindowOf(hwnd) ? hwnd : HWND{};
}

} // namespace platform

// The kind matters only for a top-level window, as makeWindow creates nothing native for a child.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    const auto kind = (dwStyle & WS_POPUP) ? platform::NativeWindowKind::Dialog
                                           : platform::NativeWindowKind::Main;
    return platform::CreateWindowOfKind(kind, lpClassName, lpWindowName, dwStyle, x, y, nWidth,
                                        nHeight, hWndParent, hMenu, hInstance, lpParam);
}

BOOL IsWindow(HWND hWnd) {
    return WindowOf(hWnd) != nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
    Layer* layer = CurrentLayer();
    Window* window = WindowOf(hWnd);
    if (layer == nullptr || window == nullptr || window->destroying)
        return FALSE;
    // Set before any message goes out, so a DestroyWindow for the same window from inside its
    // WM_DESTROY returns FALSE instead of starting over.
    window->destroying = true;
    // Owned windows go first, as Windows takes them down.
    for (const HWND other : std::vector<HWND>(layer->topLevels))
        if (const Window* owned = WindowOf(other); owned && owned->owner == hWnd)
            DestroyWindow(other);
    platform::HideForGood(*window);
    // Sent before the children are destroyed, so the handler can still reach them.
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    // A copy, because each child takes itself out of this list in forgetWindow.
    for (const HWND child : std::vector<HWND>(window->children))
        DestroyWindow(child);
    // The layer itself may have been stopped by now.
    if ((layer = CurrentLayer()) == nullptr || (window = WindowOf(hWnd)) == nullptr)
        return TRUE;
    forgetWindow(*layer, *window);
    // The handle turns stale here, but the object is kept with the layer, since calls still
    // running further up may hold a reference to the window.
    layer->retiredWindows.push_back(layer->windows.remove(hWnd.value));
    return TRUE;
}
