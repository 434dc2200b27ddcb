// SDL's events decoded, once, into the layer's input events.
#pragma once

#include "backend/backend.h"
#include "sdl/sdl_windows.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

class EventTranslator {
  public:
    explicit EventTranslator(WindowTable& windows);

    // The layer's event for an SDL event, or nothing for one the layer has no use for: an event
    // of a window that the table does not hold, a key without a virtual-key code, a move or a
    // resize that only repeats what the layer already knows, the text of a Ctrl or Alt
    // combination (a command, as in Windows, not typing). A window's known size and position
    // follow what is reported, and an exposed window gets its last pixels back at once. Screen
    // pixels become the layer's: positions, sizes and the mouse are divided by the scale.
    std::optional<InputEvent> translate(const SDL_Event& event);

  private:
    // heldOver: a key found held as its window got the keyboard, reported as held down.
    std::optional<InputEvent> keyEvent(const SDL_KeyboardEvent& key, bool heldOver) const;
    std::optional<InputEvent> textEvent(const SDL_TextInputEvent& text) const;
    // x and y in screen pixels of the window's content.
    InputEvent mouseEvent(InputKind kind, Uint32 windowId, int x, int y) const;
    std::optional<InputEvent> buttonEvent(const SDL_MouseButtonEvent& button) const;
    std::optional<InputEvent> wheelEvent(const SDL_MouseWheelEvent& wheel) const;
    std::optional<InputEvent> windowEvent(const SDL_WindowEvent& change, WindowRecord& record);
    // Frees what SDL gave with the event; record is null for a window the table does not hold.
    std::optional<InputEvent> dropEvent(const SDL_Event& event, const WindowRecord* record);

    WindowTable& windows_;
    // The modifiers as of the last event taken from the queue. SDL's own state runs ahead of
    // the queue: it has already seen the keys that the layer has not yet been told about.
    Uint16 modifiers_;
    // A window has just got the keyboard. SDL then reports the Shift, Ctrl and Alt keys found
    // held as pressed; they were pressed before, for another window, and reach the layer as
    // keys held down (repeats), never as fresh presses.
    bool focusJustGained_ = false;
    std::vector<std::string> dropped_; // the files of the drop under way
};

// Drops what SDL holds for a window that the layer has put away, so that none of it reaches the
// next window of its kind, which gets the same SDL window, and its id, again.
void DropQueuedEventsOf(NativeWindow window);

} // namespace platform::sdl
