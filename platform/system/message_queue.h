// The program's queue: messages posted to it, and input waiting to be read, kept apart because
// GetMessage gives every posted message before any input. WM_PAINT is never queued: it is made
// from the windows' update regions when the queue is empty.
#pragma once

#include "system/message_values.h"

#include <deque>
#include <optional>

namespace platform {

struct MessageFilter {
    HWND window;    // null: any window
    UINT first = 0; // 0 and 0: any message
    UINT last = 0;

    bool matches(const MSG& msg) const;
};

// An input message with the state of Shift, Control and Alt (InputModifier bits) when it came.
struct InputMessage {
    MSG msg;
    unsigned modifiers = 0;
};

class MessageQueue {
  public:
    void post(const MSG& msg);
    // A mouse move right behind another for the same window replaces it.
    void postInput(const InputMessage& input);
    void postQuit(int exitCode) { quitCode_ = exitCode; }

    std::optional<MSG> takePosted(const MessageFilter& filter, bool remove);
    std::optional<InputMessage> takeInput(const MessageFilter& filter, bool remove);
    // WM_QUIT once it was asked for; GetMessage asks only when nothing posted is left.
    std::optional<MSG> takeQuit(bool remove);

    // Whether any message waits, posted or input (WM_QUIT aside).
    bool holdsMessages() const { return !posted_.empty() || !input_.empty(); }

    // A destroyed window's messages go with it.
    void forget(HWND window);

  private:
    std::deque<MSG> posted_;
    std::deque<InputMessage> input_;
    std::optional<int> quitCode_;
};

} // namespace platform
