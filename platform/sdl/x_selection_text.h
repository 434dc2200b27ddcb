// The text we own on a selection, as a requestor asked for it, handed out a piece at a time: a
// paste of a whole book is read from the one copy the loop gave, never copied whole again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform::sdl {

// UTF8_STRING (and TEXT), or STRING, which is ISO Latin-1: a character Latin-1 lacks is "?".
enum class TextForm { Utf8, Latin1 };

class SelectionText {
  public:
    SelectionText(std::shared_ptr<const std::string> utf8, TextForm form);

    // The bytes of the whole text in its form.
    std::size_t size() const { return size_; }
    // The next piece of at most `most` bytes; empty once all were taken. A piece stays valid
    // until the next call.
    std::string_view next(std::size_t most);

  private:
    std::shared_ptr<const std::string> utf8_;
    TextForm form_;
    std::size_t size_ = 0;
    std::size_t at_ = 0; // in utf8_
    std::string latin1_; // the last piece, when the form is Latin-1
};

} // namespace platform::sdl
