#include "sdl/sdl_events.h"

#include "backend/input_events.h"
#include "sdl/sdl_framebuffer.h"
#include "sdl/sdl_keys.h"
#include "sdl/sdl_scale.h"

namespace platform::sdl {

namespace {

bool isModifier(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
        return true;
    default:
        return false;
    }
}

// Ctrl or the left Alt make a key a command. AltGr, which some layouts report as the right Alt
// or as Mode, makes characters instead.
bool isCommand(Uint16 modifiers) {
    return (modifiers & (KMOD_CTRL | KMOD_LALT)) && !(modifiers & (KMOD_RALT | KMOD_MODE));
}

// A host size that is not a whole number of layer pixels is rounded down: the layer's window
// then fits inside the native one, and the framebuffer fills the last few screen pixels from its
// last column and row, so that nothing the layer draws is cut off (the scroll bar's right edge,
// the bottom line) and nothing undrawn shows.
std::optional<InputEvent> resizeEvent(const SDL_WindowEvent& change, WindowRecord& record,
                                      int scale) {
    const int width = ToLayer(change.data1, scale), height = ToLayer(change.data2, scale);
    if (width == record.width && height == record.height)
        return std::nullopt;
    record.width = width;
    record.height = height;
    return ResizedInput(change.windowID, width, height);
}

std::optional<InputEvent> moveEvent(const SDL_WindowEvent& change, WindowRecord& record,
                                    int scale) {
    const int x = ToLayer(change.data1, scale), y = ToLayer(change.data2, scale);
    if (x == record.x && y == record.y)
        return std::nullopt;
    record.x = x;
    record.y = y;
    return MovedInput(change.windowID, x, y);
}

// The window an event belongs to, for the events that belong to one.
std::optional<Uint32> windowIdOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
        return event.drop.windowID;
    default:
        return std::nullopt;
    }
}

// A drop's name or text is SDL's to give and the taker's to free, wherever the event ends up.
void freeDropped(const SDL_Event& event) {
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT)
        SDL_free(event.drop.file);
}

} // namespace

void DropQueuedEventsOf(NativeWindow window) {
    // What the display has sent already joins the queue first.
    SDL_PumpEvents();
    SDL_FilterEvents(
        [](void* gone, SDL_Event* event) -> int {
            const auto windowId = windowIdOf(*event);
            const bool kept = !windowId || *windowId != *static_cast<const NativeWindow*>(gone);
            if (!kept)
                freeDropped(*event);
            return kept;
        },
        &window);
}

EventTranslator::EventTranslator(WindowTable& windows)
    : windows_(windows), modifiers_(static_cast<Uint16>(SDL_GetModState())) {}

std::optional<InputEvent> EventTranslator::translate(const SDL_Event& event) {
    // The modifiers follow every key, even one of a window the layer has never heard of.
    bool heldOver = false;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        modifiers_ = event.key.keysym.mod;
        heldOver = focusJustGained_ && event.type == SDL_KEYDOWN && isModifier(event.key.keysym);
        focusJustGained_ = heldOver;
    }
    const auto windowId = windowIdOf(event);
    WindowRecord* record = windowId ? windows_.find(*windowId) : nullptr;
    if (event.type == SDL_DROPBEGIN || event.type == SDL_DROPFILE ||
        event.type == SDL_DROPCOMPLETE || event.type == SDL_DROPTEXT)
        return dropEvent(event, record);
    if (!record)
        return std::nullopt;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return windowEvent(event.window, *record);
    case SDL_MOUSEMOTION:
        return mouseEvent(InputKind::MouseMove, event.motion.windowID, event.motion.x,
                          event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return buttonEvent(event.button);
    case SDL_MOUSEWHEEL:
        return wheelEvent(event.wheel);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return keyEvent(event.key, heldOver);
    case SDL_TEXTINPUT:
        return textEvent(event.text);
    default:
        return std::nullopt;
    }
}

// SDL names a drop's files one event each, between its beginning and its completion: the layer
// hears of them once, all together, where the pointer let them go. Text dragged in is no file.
std::optional<InputEvent> EventTranslator::dropEvent(const SDL_Event& event,
                                                     const WindowRecord* record) {
    switch (event.type) {
    case SDL_DROPBEGIN:
        dropped_.clear();
        return std::nullopt;
    case SDL_DROPFILE:
        if (record != nullptr && event.drop.file != nullptr)
            dropped_.emplace_back(event.drop.file);
        freeDropped(event);
        return std::nullopt;
    case SDL_DROPTEXT:
        freeDropped(event);
        return std::nullopt;
    default: {
        std::vector<std::string> files = std::move(dropped_);
        dropped_.clear();
        if (record == nullptr || files.empty())
            return std::nullopt;
        // SDL tells no place: the pointer's, which let go of them.
        InputEvent input = WindowInput(InputKind::FilesDropped, event.drop.windowID);
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        input.x = ToLayer(x, windows_.scale()) - record->x;
        input.y = ToLayer(y, windows_.scale()) - record->y;
        input.files = std::move(files);
        return input;
    }
    }
}

std::optional<InputEvent> EventTranslator::keyEvent(const SDL_KeyboardEvent& key,
                                                    bool heldOver) const {
    const auto code = virtualKey(key.keysym);
    if (!code)
        return std::nullopt;
    return KeyInput(key.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp, key.windowID,
                    *code, modifierBits(key.keysym.mod), key.repeat != 0 || heldOver);
}

// SDL sends a key's text right after the key itself, so the modifiers are still that key's.
std::optional<InputEvent> EventTranslator::textEvent(const SDL_TextInputEvent& text) const {
    if (isCommand(modifiers_))
        return std::nullopt;
    return TextInput(text.windowID, text.text);
}

// Mouse events carry the keyboard's modifiers too, as Windows' mouse messages do.
InputEvent EventTranslator::mouseEvent(InputKind kind, Uint32 windowId, int x, int y) const {
    return MouseInput(kind, windowId, ToLayer(x, windows_.scale()), ToLayer(y, windows_.scale()), 0,
                      modifierBits(modifiers_));
}

std::optional<InputEvent> EventTranslator::buttonEvent(const SDL_MouseButtonEvent& button) const {
    if (button.button < SDL_BUTTON_LEFT || button.button > SDL_BUTTON_RIGHT)
        return std::nullopt;
    const auto kind =
        button.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
    InputEvent input = mouseEvent(kind, button.windowID, button.x, button.y);
    input.button = button.button; // SDL numbers left, middle, right as 1, 2, 3 too
    // SDL counts on past two; as in Windows, a third click starts the next pair.
    input.clicks = button.clicks % 2 == 0 ? 2 : 1;
    return input;
}

std::optional<InputEvent> EventTranslator::wheelEvent(const SDL_MouseWheelEvent& wheel) const {
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0) // sideways only
        return std::nullopt;
    InputEvent input =
        mouseEvent(InputKind::MouseWheel, wheel.windowID, wheel.mouseX, wheel.mouseY);
    input.wheel = notches;
    return input;
}

std::optional<InputEvent> EventTranslator::windowEvent(const SDL_WindowEvent& change,
                                                       WindowRecord& record) {
    switch (change.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return resizeEvent(change, record, windows_.scale());
    case SDL_WINDOWEVENT_MOVED:
        return moveEvent(change, record, windows_.scale());
    case SDL_WINDOWEVENT_MINIMIZED:
        return WindowInput(InputKind::Minimised, change.windowID);
    case SDL_WINDOWEVENT_RESTORED:
        return WindowInput(InputKind::Restored, change.windowID);
    case SDL_WINDOWEVENT_CLOSE:
        return WindowInput(InputKind::CloseRequested, change.windowID);
    case SDL_WINDOWEVENT_EXPOSED:
        refreshFromSurface(record.window.get());
        return WindowInput(InputKind::Exposed, change.windowID);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Keys pressed or let go while another program had the keyboard were never queued;
        // SDL has caught up with them by now.
        modifiers_ = static_cast<Uint16>(SDL_GetModState());
        focusJustGained_ = true;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace platform::sdl
