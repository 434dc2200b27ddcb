#include "core/own/message_pump.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/own/native_events.h"
#include "core/window_layout.h"
#include "core/window_tree.h"

#include <algorithm>

namespace platform {

namespace {

bool wantsPaint(const MessageFilter& filter) {
    return (filter.first == 0 && filter.last == 0) ||
           (filter.first <= WM_PAINT && WM_PAINT <= filter.last);
}

std::optional<MSG> paintMessage(const Layer& layer, const MessageFilter& filter) {
    if (!wantsPaint(filter))
        return std::nullopt;
    for (const HWND hwnd : WindowsInPaintOrder(layer)) {
        Window* window = WindowOf(hwnd);
        if (window == nullptr || !IsShown(*window) || (filter.window && filter.window != hwnd))
            continue;
        if (window->partsDirty)
            PaintParts(*window);
        if (WindowOf(hwnd) != nullptr && !window->update.empty()) {
            MSG msg;
            msg.hwnd = hwnd;
            msg.message = WM_PAINT;
            return msg;
        }
    }
    return std::nullopt;
}

// The time to wait for the next timer, or -1 for no limit.
int timeout(Layer& layer) {
    const auto due = layer.timers.nextDue();
    if (!due)
        return -1;
    const auto left = *due - layer.backend().clockMs();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 1 << 30));
}

} // namespace

std::optional<MSG> NextMessage(Layer& layer, const MessageFilter& filter, bool remove) {
    // Whatever ran for a destroyed window has returned by the time the loop asks for more.
    // (Taken out first: a part's destructor may call into the layer.)
    auto retired = std::move(layer.retiredWindows);
    layer.retiredWindows.clear();
    retired.clear();
    for (MSG mail : layer.mailbox.take()) {
        if (mail.hwnd && WindowOf(mail.hwnd) == nullptr)
            continue;
        mail.time = static_cast<DWORD>(layer.backend().clockMs());
        layer.queue.post(mail);
    }
    if (auto posted = layer.queue.takePosted(filter, remove))
        return posted;
    if (auto input = layer.queue.takeInput(filter, remove)) {
        layer.input.modifiers = input->modifiers;
        return input->msg;
    }
    if (auto quit = layer.queue.takeQuit(remove))
        return quit;
    return paintMessage(layer, filter);
}

void PresentDrawn(Layer& layer) {
    for (const HWND hwnd : layer.topLevels) {
        Window* window = WindowOf(hwnd);
        if (window == nullptr || !window->visible || window->surface == nullptr)
            continue;
        WindowSurface& surface = *window->surface;
        const RECT drawn = Intersection(surface.drawn, surface.pixels.bounds());
        if (IsEmpty(drawn))
            continue;
        surface.drawn = RECT{};
        const PixelView view{surface.pixels.data(), surface.pixels.width(),
                             surface.pixels.height()};
        layer.backend().present(window->native, view,
                                PixelRect{drawn.left, drawn.top, drawn.right, drawn.bottom});
    }
}

void WaitForInput(Layer& layer, bool block) {
    PresentDrawn(layer);
    Backend& backend = layer.backend();
    std::optional<InputEvent> event = std::move(layer.heldInput);
    layer.heldInput.reset();
    if (!event) {
        const bool workBeside = layer.threads.running() > 0 || layer.mailbox.holdsMail();
        event = backend.waitEvent(block ? timeout(layer) : 0, workBeside);
    }
    // Events are translated until one leaves messages to handle; the next then waits until
    // those have been handled. Only mouse moves in a row go on together, so that they merge.
    while (event) {
        const bool move = event->kind == InputKind::MouseMove;
        TranslateEvent(layer, *event);
        if (CurrentLayer() != &layer)
            return;
        event = backend.waitEvent(0, false);
        if (event && layer.queue.holdsMessages() &&
            !(move && event->kind == InputKind::MouseMove)) {
            layer.heldInput = std::move(event);
            break;
        }
    }
    layer.timers.runDue(backend.clockMs());
}

} // namespace platform
