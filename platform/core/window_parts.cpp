/*
 * Keeps each window's list of parts and records in the layer's input state which part holds the
 * mouse or the keyboard. Positions are not stored: PartRect lays the window out afresh each time
 * it is asked. Attaching or detaching changes only the list, and the client area follows once
 * RecalculateClientArea is called.
 */
#include "core/window_parts.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/window_layout.h"
#include "core/window_tree.h"

#include <algorithm>

namespace platform {

NonClientPart* AttachPart(HWND hwnd, std::unique_ptr<NonClientPart> part) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr || part == nullptr)
        return nullptr;
    window->parts.push_back(std::move(part));
    return window->parts.back().get();
}

bool DetachPart(HWND hwnd, const NonClientPart* part) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return false;
    // The holds contain plain pointers, so they are cleared before the part is freed. The part
    // gets no inputLost.
    auto& input = CurrentLayer()->input;
    for (auto* hold : {&input.mouseHolder, &input.keyboardHolder})
        if (hold->part == part)
            *hold = {};
    return std::erase_if(window->parts, [part](const auto& p) { return p.get() == part; }) > 0;
}

// The list is a copy, but the pointers in it are borrowed from the window and end with their
// parts.
std::vector<NonClientPart*> PartsOf(HWND hwnd) {
    std::vector<NonClientPart*> parts;
    if (const Window* window = WindowOf(hwnd))
        for (const auto& part : window->parts)
            parts.push_back(part.get());
    return parts;
}

RECT PartRect(HWND hwnd, const NonClientPart* part) {
    const Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return RECT{};
    std::vector<PartPlacement> placements;
    LayOutParts(*window, &placements);
    for (const auto& placement : placements)
        if (placement.part == part)
            return placement.rect;
    return RECT{};
}

RECT PartScreenRect(HWND hwnd, const NonClientPart* part) {
    const Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return RECT{};
    const POINT origin = ScreenOrigin(*window);
    // A part without room gives a rectangle that is moved but still empty, so test its size, not
    // its position.
    return Offset(PartRect(hwnd, part), origin.x, origin.y);
}

void RecalculateClientArea(HWND hwnd) {
    RelayOut(hwnd);
}

void HoldKeyboard(HWND hwnd, NonClientPart* part) {
    auto* layer = CurrentLayer();
    if (layer == nullptr)
        return;
    auto& holder = layer->input.keyboardHolder;
    NonClientPart* previous = holder.part;
    // The new holder is in place before the old one hears inputLost, so a call to KeyboardHolder
    // from there gives the new state. A stale window clears the hold, just as a null part does.
    holder = part && WindowOf(hwnd) ? InputState::PartHold{hwnd, part} : InputState::PartHold{};
    // A part that takes the keyboard again while holding it is not told it lost it.
    if (previous != nullptr && previous != part)
        previous->inputLost();
}

NonClientPart* KeyboardHolder() {
    auto* layer = CurrentLayer();
    return layer ? layer->input.keyboardHolder.part : nullptr;
}

NonClientPart* MouseHolder() {
    auto* layer = CurrentLayer();
    return layer ? layer->input.mouseHolder.part : nullptr;
}

void ReleasePartCapture() {
    // The part that lets go is not sent inputLost.
    if (auto* layer = CurrentLayer())
        layer->input.mouseHolder = {};
}

} // namespace platform
