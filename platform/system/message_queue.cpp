/*
 * Posted messages and input lie in two deques, searched by one filter, oldest match first. The
 * quit code has a slot of its own that no filter reaches. Each take either removes what it finds
 * or leaves it to be found again.
 */
#include "system/message_queue.h"

#include <algorithm>

namespace platform {

namespace {

const MSG& messageOf(const MSG& msg) {
    return msg;
}
const MSG& messageOf(const InputMessage& input) {
    return input.msg;
}

template <class Entry>
std::optional<Entry> takeFrom(std::deque<Entry>& from, const MessageFilter& filter, bool remove) {
    const auto found = std::find_if(from.begin(), from.end(), [&](const Entry& entry) {
        return filter.matches(messageOf(entry));
    });
    if (found == from.end())
        return std::nullopt;
    // Copied before the erase, which leaves `found` invalid.
    Entry entry = *found;
    if (remove)
        from.erase(found);
    return entry;
}

} // namespace

bool MessageFilter::matches(const MSG& msg) const {
    if (window && msg.hwnd != window)
        return false;
    if (first == 0 && last == 0)
        return true;
    // Both ends count; first 5 with last 0 matches nothing.
    return msg.message >= first && msg.message <= last;
}

void MessageQueue::post(const MSG& msg) {
    posted_.push_back(msg);
}

void MessageQueue::postInput(const InputMessage& input) {
    if (input.msg.message == WM_MOUSEMOVE && !input_.empty()) {
        // Only the newest entry is compared, so a move never passes a click: move, click, move
        // stays three entries.
        InputMessage& last = input_.back();
        if (last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == input.msg.hwnd) {
            last = input;
            return;
        }
    }
    input_.push_back(input);
}

std::optional<MSG> MessageQueue::takePosted(const MessageFilter& filter, bool remove) {
    return takeFrom(posted_, filter, remove);
}

std::optional<InputMessage> MessageQueue::takeInput(const MessageFilter& filter, bool remove) {
    return takeFrom(input_, filter, remove);
}

std::optional<MSG> MessageQueue::takeQuit(bool remove) {
    if (!quitCode_)
        return std::nullopt;
    MSG msg;
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(*quitCode_);
    // Left in place, the code yields WM_QUIT again at the next call.
    if (remove)
        quitCode_.reset();
    return msg;
}

void MessageQueue::forget(HWND window) {
    // A message without a window stays when a real window is forgotten.
    std::erase_if(posted_, [window](const MSG& msg) { return msg.hwnd == window; });
    std::erase_if(input_, [window](const InputMessage& input) { return input.msg.hwnd == window; });
}

} // namespace platform
