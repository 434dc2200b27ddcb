#include "sdl/x_selection_text.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

namespace {

// The bytes of the character that begins at `at`, as its first byte tells them; a byte that
// begins no character stands alone, and a character cut at the end is what is left of it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

char Latin1Of(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x80 ? static_cast<char>(lead) : '?';
    if (character.size() == 2 && (lead == 0xC2 || lead == 0xC3))
        return static_cast<char>(((lead & 0x03) << 6) |
                                 (static_cast<unsigned char>(character[1]) & 0x3F));
    return '?';
}

} // namespace

SelectionText::SelectionText(std::shared_ptr<const std::string> utf8, TextForm form)
    : utf8_(std::move(utf8)), form_(form) {
    if (form_ == TextForm::Utf8) {
        size_ = utf8_->size();
        return;
    }
    for (std::size_t at = 0; at < utf8_->size(); at += CharacterLength(*utf8_, at))
        ++size_;
}

std::string_view SelectionText::next(std::size_t most) {
    const std::string_view text(*utf8_);
    if (form_ == TextForm::Utf8) {
        // The requestor joins the pieces before it reads them, so a character may be cut.
        const std::string_view piece = text.substr(at_, most);
        at_ += piece.size();
        return piece;
    }
    latin1_.clear();
    while (at_ < text.size() && latin1_.size() < most) {
        const std::size_t length = CharacterLength(text, at_);
        latin1_.push_back(Latin1Of(text.substr(at_, length)));
        at_ += length;
    }
    return latin1_;
}

} // namespace platform::sdl
