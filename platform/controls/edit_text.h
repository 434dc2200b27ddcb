// The text of a single-line edit control and its selection. The text is bytes (UTF-8 for
// names); every position the selection takes lies between two whole characters, as AnsiNext
// steps them, so no edit ever splits a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditText {
  public:
    static constexpr std::size_t kDefaultLimit = 30000;

    enum class Step { Left, Right, Home, End };

    // What an insertion did. A refused one leaves text and selection as they were.
    enum class Insertion { Inserted, Cut, Refused };

    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }

    // The selection runs from the anchor to the caret, which is where typing goes.
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }

    // What the user may type or paste; text set by the program is not held to it.
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit; }

    // The caret goes to the start, nothing selected.
    void replaceAll(std::string_view text);

    // Positions past the end go to the end, positions inside a character to its start.
    void select(std::size_t anchor, std::size_t caret);
    void selectAll() { select(0, text_.size()); }
    // The mouse: the caret goes to a position; with `extend` the anchor stays.
    void placeCaret(std::size_t position, bool extend);
    // The keyboard. Without `extend`, Left and Right first collapse a selection to its edge.
    void move(Step step, bool extend);

    // Replaces the selection with `characters` when the result stays within the limit, or
    // refuses it whole.
    Insertion type(std::string_view characters);
    // Replaces the selection with as many whole characters of `text` as the limit leaves room
    // for.
    Insertion paste(std::string_view text);
    // Backspace and Delete: the selection if there is one, else the character before or after
    // the caret. False when there was nothing to erase.
    bool eraseBackward();
    bool eraseForward();

    // The start of the character that holds `position`; the end for positions past it.
    std::size_t boundaryAtOrBefore(std::size_t position) const;
    std::size_t nextBoundary(std::size_t position) const;
    std::size_t previousBoundary(std::size_t position) const;
    // The longest start of the text that takes at most `room` bytes and ends between
    // characters.
    std::size_t prefixWithin(std::size_t room) const;

  private:
    // The number of bytes that may replace the selection.
    std::size_t roomForInsertion() const;
    void replaceSelection(std::string_view characters);

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultLimit;
};

// What a paste inserts from the clipboard's text: its first line, without control characters.
std::string PastableLine(std::string_view clipboard);

} // namespace platform
