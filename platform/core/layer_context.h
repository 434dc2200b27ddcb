// The context that holds all state of the windowing layer: core's own here, and a slot for each
// room above that keeps state, of a type only that room can see into. Nothing lives in loose
// globals.
#pragma once

#include "backend/backend.h"
#include "base/handle_table.h"
#include "core/room_calls.h"
#include "core/room_slot.h"
#include "core/window.h"
#include "system/global_memory.h"
#include "system/message_queue.h"
#include "system/pointer_tokens.h"
#include "system/thread_mailbox.h"
#include "system/thread_table.h"
#include "system/timer_list.h"
#include "system/window_class.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Defined by their rooms, gdi/ and nonclient/, each where only its own room sees it.
struct GdiState;
struct NonClientState;

// Who gets the mouse and the keyboard.
struct InputState {
    HWND focus;
    HWND capture;
    unsigned buttons = 0;   // MK_ bits of the mouse buttons held
    unsigned modifiers = 0; // Shift, Control and Alt when the last input message was taken
    // Where on the screen the last mouse event found the pointer; nothing before the first.
    std::optional<POINT> pointer;

    // A non-client part that has the mouse after a press in it, or that holds the keyboard.
    struct PartHold {
        HWND window;
        NonClientPart* part = nullptr;
        bool held() const { return part != nullptr; }
    };
    PartHold mouseHolder;
    PartHold keyboardHolder;
    // The Alt key while it is down: the top-level window it was pressed in, and whether what
    // it was pressed for has gone (the menu it ended, that window closed). The keys that come
    // with a spent Alt, and its release, were meant for what has gone.
    struct HeldAlt {
        HWND window;
        bool spent = false;
    };
    HeldAlt alt;
};

class Layer {
    // First, so that it outlives every window that refers to its native windows.
    std::unique_ptr<Backend> backend_;

  public:
    explicit Layer(std::unique_ptr<Backend> backend);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Backend& backend() { return *backend_; }

    // Windows and messages.
    ClassRegistry classes;
    HandleTable<Window> windows;
    // Destroyed windows, whose handles are stale already, kept until the next message is taken:
    // the code of a part or a control may still be running on the stack when its window goes.
    std::vector<std::unique_ptr<Window>> retiredWindows;
    std::vector<HWND> topLevels; // in the order they were made
    MessageQueue queue;
    InputState input;
    // An event read from the backend but not translated yet: input is turned into messages one
    // event at a time, so that each finds its window (the focus, the menu, a new popup) only
    // after the messages of the one before have been handled.
    std::optional<InputEvent> heldInput;
    TimerList timers;
    // SetTimer's, by window and id: the layer timer behind each.
    std::map<std::pair<WORD, UINT>, int> windowTimers;
    // Work beside the loop: its posts wait in the mailbox, which the threads outlive only as
    // long as the layer's end takes to wait for them.
    ThreadMailbox mailbox{*backend_};
    ThreadTable threads{mailbox};
    PointerTokens pointers;
    // What a WM_DROPFILES names, until the program calls DragFinish.
    HandleTable<std::vector<std::string>> drops;

    // The rooms above: what core asks of them, and their state.
    RoomCalls rooms;
    RoomSlot<GdiState> gdi;             // GDI objects, DCs, icons and the cursor
    RoomSlot<NonClientState> nonclient; // menus

    // Memory of GlobalAlloc, and whether the program has the clipboard open.
    HandleTable<GlobalBlock> globalBlocks;
    bool clipboardOpen = false;

    int beeps = 0;
};

// Core's part of starting the layer, which replaces a layer already running: the rooms above
// fill their slots and calls in after it (StartLayer).
Layer& StartCore(std::unique_ptr<Backend> backend);

// The running layer, or nullptr.
Layer* CurrentLayer();

} // namespace platform
