// Turning the backend's events into messages: the mouse to the window (or non-client part)
// under it, keys and text to the focus, size changes of the host to the top-level window.
#include "backend/virtualkeys.h"
#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/own/drops.h"
#include "core/own/native_events.h"
#include "core/window_layout.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

namespace platform {

namespace {

Window* topLevelOfNative(const Layer& layer, NativeWindow native) {
    for (const HWND hwnd : layer.topLevels)
        if (Window* window = WindowOf(hwnd); window && window->native == native)
            return window;
    return nullptr;
}

WPARAM buttonBit(int button) {
    switch (button) {
    case 1:
        return MK_LBUTTON;
    case 2:
        return MK_MBUTTON;
    case 3:
        return MK_RBUTTON;
    default:
        return 0;
    }
}

UINT buttonMessage(const InputEvent& event, bool doubleClick) {
    const UINT down = event.button == 1   ? WM_LBUTTONDOWN
                      : event.button == 2 ? WM_MBUTTONDOWN
                                          : WM_RBUTTONDOWN;
    if (event.kind == InputKind::MouseUp)
        return down + 1;
    return doubleClick ? down + 2 : down;
}

LPARAM pointParam(POINT point) {
    return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

void postInput(Layer& layer, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screen,
               unsigned modifiers) {
    InputMessage input;
    input.msg.hwnd = hwnd;
    input.msg.message = message;
    input.msg.wParam = wParam;
    input.msg.lParam = lParam;
    input.msg.time = static_cast<DWORD>(layer.backend().clockMs());
    input.msg.pt = screen;
    input.modifiers = modifiers;
    layer.queue.postInput(input);
}

// A press on a window that a modal dialog disabled brings the dialog to the front.
void raiseEnabledOwned(Layer& layer, const Window& disabled) {
    for (const HWND hwnd : layer.topLevels)
        if (const Window* owned = WindowOf(hwnd);
            owned && owned->owner == disabled.handle && owned->visible && TakesInput(*owned))
            layer.backend().raiseWindow(owned->native);
}

// Gives the mouse to a part: a press in it holds the mouse for the part until the release.
void mouseToPart(Layer& layer, Window& window, const PartPlacement& placement, POINT inWindow,
                 const InputEvent& event) {
    const POINT inPart{inWindow.x - placement.rect.left, inWindow.y - placement.rect.top};
    NonClientPart* part = placement.part;
    switch (event.kind) {
    case InputKind::MouseDown:
        layer.input.mouseHolder = {window.handle, part};
        part->mouseDown(inPart, event.button);
        break;
    case InputKind::MouseUp:
        part->mouseUp(inPart, event.button);
        break;
    default:
        part->mouseMove(inPart);
        break;
    }
}

// The mouse while a part holds it, wherever the pointer is.
void mouseToHolder(Layer& layer, POINT screen, const InputEvent& event) {
    const auto holder = layer.input.mouseHolder;
    Window* window = WindowOf(holder.window);
    if (window == nullptr)
        return;
    const POINT origin = ScreenOrigin(*window);
    std::vector<PartPlacement> placements;
    LayOutParts(*window, &placements);
    for (const auto& placement : placements)
        if (placement.part == holder.part) {
            const POINT inWindow{screen.x - origin.x, screen.y - origin.y};
            if (event.kind == InputKind::MouseUp && layer.input.buttons == 0)
                layer.input.mouseHolder = {};
            mouseToPart(layer, *window, placement, inWindow, event);
            return;
        }
    layer.input.mouseHolder = {};
}

const PartPlacement* partAt(const std::vector<PartPlacement>& placements, POINT inWindow) {
    for (const auto& placement : placements)
        if (Contains(placement.rect, inWindow))
            return &placement;
    return nullptr;
}

void postMouse(Layer& layer, Window& target, POINT screen, const InputEvent& event) {
    const POINT origin = ScreenOrigin(target);
    const POINT inClient{screen.x - origin.x - target.client.left,
                         screen.y - origin.y - target.client.top};
    WPARAM keys = static_cast<WPARAM>(layer.input.buttons);
    if (event.modifiers & ModShift)
        keys |= MK_SHIFT;
    if (event.modifiers & ModControl)
        keys |= MK_CONTROL;
    UINT message = WM_MOUSEMOVE;
    if (event.kind != InputKind::MouseMove) {
        const bool doubleClick = event.clicks >= 2 && (target.classStyle() & CS_DBLCLKS);
        message = buttonMessage(event, doubleClick);
    }
    postInput(layer, target.handle, message, keys, pointParam(inClient), screen, event.modifiers);
}

// A display tells of a window that came up or went away under a resting pointer with a motion
// at the place the pointer already was. Only a pointer that moved is a move: a keyboard menu
// opened under a resting pointer keeps its first item lit.
bool movedTo(InputState& input, POINT screen) {
    const bool moved = input.pointer != screen;
    input.pointer = screen;
    return moved;
}

void routeMouse(Layer& layer, Window& top, const InputEvent& event) {
    const POINT screen{top.rect.left + event.x, top.rect.top + event.y};
    if (!movedTo(layer.input, screen) && event.kind == InputKind::MouseMove)
        return;
    if (event.kind == InputKind::MouseDown)
        layer.input.buttons |= buttonBit(event.button);
    else if (event.kind == InputKind::MouseUp)
        layer.input.buttons &= ~buttonBit(event.button);

    if (layer.input.mouseHolder.held())
        return mouseToHolder(layer, screen, event);
    if (Window* capture = WindowOf(layer.input.capture))
        return postMouse(layer, *capture, screen, event);

    Window& hit = WindowAt(top, {event.x, event.y});
    if (!TakesInput(hit)) {
        if (event.kind == InputKind::MouseDown)
            raiseEnabledOwned(layer, TopLevelOf(hit));
        return;
    }
    const POINT origin = OriginInSurface(hit);
    const POINT inWindow{event.x - origin.x, event.y - origin.y};
    if (!Contains(hit.client, inWindow)) {
        std::vector<PartPlacement> placements;
        LayOutParts(hit, &placements);
        if (const PartPlacement* placement = partAt(placements, inWindow))
            mouseToPart(layer, hit, *placement, inWindow, event);
        return;
    }
    const HWND target = hit.handle;
    if (event.kind == InputKind::MouseDown) {
        const Window* focus = WindowOf(layer.input.focus);
        if (focus == nullptr || !IsWithin(*focus, top.handle))
            SetFocus(top.handle); // may run the program, which may destroy windows
    }
    if (Window* stillThere = WindowOf(target))
        postMouse(layer, *stillThere, screen, event);
}

// The wheel goes to the first part that takes it, from the window under the pointer outwards.
void routeWheel(Layer& layer, Window& top, const InputEvent& event) {
    Window& hit = WindowAt(top, {event.x, event.y});
    if (!TakesInput(hit))
        return;
    if (event.modifiers & ModControl) {
        const POINT origin = ScreenOrigin(top);
        const POINT screen{origin.x + event.x, origin.y + event.y};
        postInput(layer, top.handle, WM_MOUSEWHEEL,
                  static_cast<WPARAM>(static_cast<short>(event.wheel * WHEEL_DELTA)),
                  pointParam(screen), screen, event.modifiers);
        return;
    }
    for (Window* window = &hit; window != nullptr; window = ParentOf(*window))
        for (const auto& part : window->parts)
            if (part->wheel(event.wheel))
                return;
}

// Keys and text go to the focus; with no focus, keys go to the window as system keys.
Window* keyTarget(const Layer& layer, Window* top, bool& system) {
    Window* focus = WindowOf(layer.input.focus);
    if (focus != nullptr && TakesInput(*focus))
        return focus;
    system = true;
    return top != nullptr && top->visible && TakesInput(*top) ? top : nullptr;
}

LPARAM keyParam(const InputEvent& event) {
    DWORD flags = 1; // repeat count
    if (event.modifiers & ModAlt)
        flags |= 1u << 29;
    if (event.repeat || event.kind == InputKind::KeyUp)
        flags |= 1u << 30;
    if (event.kind == InputKind::KeyUp)
        flags |= 1u << 31;
    return static_cast<LPARAM>(flags);
}

bool isCloseKey(const InputEvent& event) {
    return (event.modifiers & ModAlt) && event.key == VK_F4;
}

// Whether the key comes with a spent Alt, and so goes nowhere. Alt+F4 on an open menu closes
// the menu alone: its Alt ends the menu, and the F4 must not then close the window. Alt+F4 on a
// dialog closes the dialog alone, though the Alt is still down when the main window has the
// keyboard again. Nor does the release of such an Alt light the main window's menu bar, even
// when the backend reports the Alt, still held, to the window the keyboard comes back to.
bool withSpentAlt(InputState& input, const InputEvent& event) {
    const bool altUp = event.kind == InputKind::KeyUp && event.key == VK_MENU;
    const bool freshAlt = event.kind == InputKind::KeyDown && event.key == VK_MENU && !event.repeat;
    // Without Alt, or with an Alt pressed afresh, the last one was let go, heard of or not.
    if (freshAlt || (!altUp && !(event.modifiers & ModAlt))) {
        input.alt = {};
        return false;
    }
    if (const Window* pressedIn = WindowOf(input.alt.window);
        input.alt.window && (pressedIn == nullptr || !pressedIn->visible))
        input.alt.spent = true;
    const bool spent = input.alt.spent;
    if (altUp)
        input.alt = {};
    return spent;
}

// Alt+F4 on what holds the keyboard, a menu, closes it: an F4 that finds the menu still there
// (its Alt was pressed before the menu came) ends it itself.
void routeKey(Layer& layer, Window* top, const InputEvent& event) {
    const bool down = event.kind == InputKind::KeyDown;
    const auto holder = layer.input.keyboardHolder;
    if (holder.held() && WindowOf(holder.window) != nullptr) {
        if (down && isCloseKey(event)) {
            layer.input.keyboardHolder = {};
            holder.part->inputLost();
        } else if (down) {
            holder.part->keyDown(event.key, event.modifiers);
        } else {
            holder.part->keyUp(event.key, event.modifiers);
        }
        if (CurrentLayer() == &layer && (event.modifiers & ModAlt) &&
            !layer.input.keyboardHolder.held())
            layer.input.alt.spent = true;
        return;
    }
    if (withSpentAlt(layer.input, event))
        return;
    bool system = (event.modifiers & ModAlt) || event.key == VK_MENU || event.key == VK_F10;
    Window* target = keyTarget(layer, top, system);
    if (target == nullptr)
        return;
    if (down && event.key == VK_MENU && !layer.input.alt.window)
        layer.input.alt.window = TopLevelOf(*target).handle;
    const UINT message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    postInput(layer, target->handle, message, static_cast<WPARAM>(event.key), keyParam(event), {},
              event.modifiers);
}

// Each byte of the text is a WM_CHAR, as a double-byte character came in two.
void routeText(Layer& layer, Window* top, const InputEvent& event) {
    if (layer.input.keyboardHolder.held())
        return;
    bool system = false;
    Window* target = keyTarget(layer, top, system);
    if (target == nullptr || system)
        return;
    for (const char byte : event.text)
        postInput(layer, target->handle, WM_CHAR, static_cast<unsigned char>(byte), 1, {},
                  event.modifiers);
}

void routeClose(Window& top) {
    if (TakesInput(top))
        SendMessage(top.handle, WM_CLOSE, 0, 0);
}

} // namespace

void TranslateEvent(Layer& layer, const InputEvent& event) {
    Window* top = topLevelOfNative(layer, event.window);
    switch (event.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        return routeKey(layer, top, event);
    case InputKind::Text:
        return routeText(layer, top, event);
    default:
        break;
    }
    if (top == nullptr)
        return;
    switch (event.kind) {
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp:
        return routeMouse(layer, *top, event);
    case InputKind::MouseWheel:
        return routeWheel(layer, *top, event);
    case InputKind::Resized:
        return ContentResized(*top, event.width, event.height);
    case InputKind::Moved:
        return ContentMoved(*top, event.x, event.y);
    case InputKind::Minimised:
        return WindowMinimised(*top);
    case InputKind::Restored:
        return WindowRestored(*top);
    case InputKind::CloseRequested:
        return routeClose(*top);
    case InputKind::Exposed:
        return ContentExposed(*top);
    case InputKind::FilesDropped:
        return RouteDrop(layer, *top, event);
    default:
        return;
    }
}

} // namespace platform
