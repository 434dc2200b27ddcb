#include "controls/edit_typing.h"

#include "files/utf8.h"

namespace platform {

namespace {

// The bytes of the character a lead byte begins; 0 for a byte that begins none.
std::size_t lengthAfterLead(unsigned char byte) {
    if (byte < 0x80)
        return 1;
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<std::string> TypedCharacters::take(unsigned char byte) {
    if (!partial_.empty() && isContinuation(byte)) {
        partial_.push_back(static_cast<char>(byte));
        if (partial_.size() < expected_)
            return std::nullopt;
        std::string character = std::move(partial_);
        partial_.clear();
        // The lead byte allows sequences (overlong forms, surrogates) that are no character.
        if (utf8::sequenceLength(character) != character.size())
            return std::nullopt;
        return character;
    }
    partial_.clear();
    expected_ = lengthAfterLead(byte);
    if (expected_ == 1)
        return std::string(1, static_cast<char>(byte));
    if (expected_ > 1)
        partial_.push_back(static_cast<char>(byte));
    return std::nullopt;
}

} // namespace platform
