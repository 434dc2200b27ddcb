// Another program that pastes, by hand and a step at a time, as ICCCM lets a requestor do it:
// it asks a selection's owner for a target, reads what comes, and takes a large answer by INCR
// one piece at a time, for as long as the test likes, or goes away in the middle of it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct _XDisplay;

namespace testing_support {

class PastingClient {
  public:
    // A connection of its own to `display`, and a window to be given the answers.
    explicit PastingClient(const std::string& display);
    // The connection closed: the window goes with it, whatever is under way.
    ~PastingClient();
    PastingClient(const PastingClient&) = delete;
    PastingClient& operator=(const PastingClient&) = delete;

    bool connected() const { return display_ != nullptr; }

    struct Answer {
        std::string type;   // the type's name; empty when the owner refused
        std::string data;   // the property's bytes (for 32-bit items, the items' bytes)
        long incrSize = -1; // for INCR, the size it announced
    };
    // `target` of `selection` (CLIPBOARD, PRIMARY) asked for; the owner's answer read and
    // deleted, which for INCR asks for the first piece. Nothing if no answer came in time.
    std::optional<Answer> ask(const std::string& selection, const std::string& target,
                              std::chrono::milliseconds patience);
    // The next piece of an INCR answer, read and deleted, which asks for the one after;
    // empty for the end. Nothing if none came in time.
    std::optional<std::string> nextPiece(std::chrono::milliseconds patience);
    // Every piece up to the end, joined.
    std::optional<std::string> rest(std::chrono::milliseconds patience);

  private:
    bool waitFor(int type, std::chrono::milliseconds patience, void* event);
    Answer readAndDelete();

    _XDisplay* display_;
    unsigned long window_ = 0;
    unsigned long property_ = 0;
};

} // namespace testing_support
