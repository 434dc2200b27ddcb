// Typed characters as the edit control receives them: the layer turns the host's UTF-8 text
// into one WM_CHAR per byte, as Windows sent a double-byte character in two, so the edit puts
// the bytes of a character back together before it inserts anything. A character is inserted
// whole or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class TypedCharacters {
  public:
    // The character that `byte` completes, if any. A byte that cannot continue what came
    // before drops the unfinished character; a byte that begins no character is dropped.
    std::optional<std::string> take(unsigned char byte);
    bool pending() const { return !partial_.empty(); }
    void reset() { partial_.clear(); }

  private:
    std::string partial_;
    std::size_t expected_ = 0;
};

} // namespace platform
