/*
 * Keeps a line of bytes with an anchor and a caret, and changes it so that both stay between whole
 * characters. Positions given to select and placeCaret pass through boundaryAtOrBefore, while
 * keyboard steps and erasing go one boundary at a time through AnsiNext and AnsiPrev. Typing,
 * pasting and erasing end in replaceSelection, which checks nothing itself: type and paste first
 * measure the room under the limit, and erasing first selects the character to remove.
 * PastableLine stands apart and prepares clipboard text for a paste.
 */
#include "controls/edit_text.h"

#include "files/utf8.h"
#include "files/winstrings.h"

#include <algorithm>

namespace platform {

void EditText::replaceAll(std::string_view text) {
    // The text never holds a terminator: the stepping below relies on the one at its end.
    text_.assign(text.substr(0, text.find('\0')));
    caret_ = anchor_ = 0;
}

void EditText::select(std::size_t anchor, std::size_t caret) {
    anchor_ = boundaryAtOrBefore(anchor);
    caret_ = boundaryAtOrBefore(caret);
}

void EditText::placeCaret(std::size_t position, bool extend) {
    caret_ = boundaryAtOrBefore(position);
    if (!extend)
        anchor_ = caret_;
}

void EditText::move(Step step, bool extend) {
    // An arrow only collapses the selection here and takes no step: with bytes 2 to 5 selected,
    // Left puts the caret at 2 and Right at 5.
    if (!extend && hasSelection() && (step == Step::Left || step == Step::Right)) {
        caret_ = anchor_ = step == Step::Left ? selectionStart() : selectionEnd();
        return;
    }
    switch (step) {
    case Step::Left:
        caret_ = previousBoundary(caret_);
        break;
    case Step::Right:
        caret_ = nextBoundary(caret_);
        break;
    case Step::Home:
        caret_ = 0;
        break;
    case Step::End:
        caret_ = text_.size();
        break;
    }
    if (!extend)
        anchor_ = caret_;
}

std::size_t EditText::roomForInsertion() const {
    // The selected bytes count as gone, since the insertion replaces them: limit 10, 8 bytes of
    // text and 3 selected leave 5 kept and room for 5. Text set by the program may exceed the
    // limit; the comparison then gives 0 where the unsigned subtraction would wrap.
    const std::size_t kept = text_.size() - (selectionEnd() - selectionStart());
    return kept < limit_ ? limit_ - kept : 0;
}

void EditText::replaceSelection(std::string_view characters) {
    const std::size_t start = selectionStart();
    text_.replace(start, selectionEnd() - start, characters);
    caret_ = anchor_ = start + characters.size();
}

EditText::Insertion EditText::type(std::string_view characters) {
    if (characters.size() > roomForInsertion())
        return Insertion::Refused;
    replaceSelection(characters);
    return Insertion::Inserted;
}

EditText::Insertion EditText::paste(std::string_view text) {
    const std::size_t room = roomForInsertion();
    if (text.size() <= room) {
        replaceSelection(text);
        return Insertion::Inserted;
    }
    std::size_t fits = 0;
    // Counts whole characters only: with room for 4 bytes, "aéé" (1, 2 and 2 bytes) stops at 3.
    while (fits < text.size()) {
        const std::size_t length = utf8::characterLength(text.substr(fits));
        if (fits + length > room)
            break;
        fits += length;
    }
    // Returning here keeps the selection, which a replacement with nothing would erase.
    if (fits == 0)
        return Insertion::Refused;
    replaceSelection(text.substr(0, fits));
    return Insertion::Cut;
}

bool EditText::eraseBackward() {
    if (!hasSelection()) {
        if (caret_ == 0)
            return false;
        // The character before the caret becomes the selection, so the replacement below removes
        // it whole.
        anchor_ = previousBoundary(caret_);
    }
    replaceSelection({});
    return true;
}

bool EditText::eraseForward() {
    if (!hasSelection()) {
        if (caret_ == text_.size())
            return false;
        anchor_ = nextBoundary(caret_);
    }
    replaceSelection({});
    return true;
}

std::size_t EditText::boundaryAtOrBefore(std::size_t position) const {
    // Without this return the loop below would not end for a position at the text's end, where
    // nextBoundary stays put.
    if (position >= text_.size())
        return text_.size();
    std::size_t boundary = 0;
    // Steps from the start of the text: for position 2 in "aéb", inside the é, it visits 0 and 1,
    // sees 3 and answers 1.
    for (std::size_t next = 0; next <= position; next = nextBoundary(next))
        boundary = next;
    return boundary;
}

std::size_t EditText::nextBoundary(std::size_t position) const {
    if (position >= text_.size())
        return text_.size();
    return static_cast<std::size_t>(AnsiNext(text_.c_str() + position) - text_.c_str());
}

std::size_t EditText::previousBoundary(std::size_t position) const {
    position = std::min(position, text_.size());
    return static_cast<std::size_t>(AnsiPrev(text_.c_str(), text_.c_str() + position) -
                                    text_.c_str());
}

std::size_t EditText::prefixWithin(std::size_t room) const {
    return room >= text_.size() ? text_.size() : boundaryAtOrBefore(room);
}

std::string PastableLine(std::string_view clipboard) {
    // Text that begins with a line break gives an empty line.
    const std::string_view line = clipboard.substr(0, clipboard.find_first_of("\r\n"));
    std::string pastable;
    for (std::size_t offset = 0; offset < line.size();) {
        const std::string_view rest = line.substr(offset);
        const std::size_t length = utf8::characterLength(rest);
        const std::string_view character = rest.substr(0, length);
        // A byte that begins no character is part of a name, not a control: it stays.
        const bool control =
            utf8::sequenceLength(character) == length && utf8::isControl(utf8::decode(character));
        if (!control)
            pastable.append(character);
        offset += length;
    }
    return pastable;
}

} // namespace platform
