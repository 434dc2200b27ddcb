#include "dialogs/message_lines.h"

#include "files/utf8.h"
#include "gdi/name_text.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kMore = "...";

enum class Kind { Space, Word, Wide };

// A space, a letter of a word, or a character past Latin-1, which stands alone: Chinese breaks
// between any two characters.
Kind kindOf(std::string_view character) {
    if (character == " ")
        return Kind::Space;
    const bool wellFormed = utf8::sequenceLength(character) == character.size();
    return wellFormed && utf8::decode(character) > 0xFF ? Kind::Wide : Kind::Word;
}

// Runs of spaces, words, and wide characters one by one.
std::vector<std::string_view> tokensOf(std::string_view paragraph) {
    std::vector<std::string_view> tokens;
    Kind last = Kind::Wide;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t length = utf8::characterLength(paragraph.substr(at));
        const Kind kind = kindOf(paragraph.substr(at, length));
        if (tokens.empty() || kind == Kind::Wide || kind != last)
            tokens.push_back(paragraph.substr(at, length));
        else
            tokens.back() = std::string_view(tokens.back().data(), tokens.back().size() + length);
        last = kind;
        at += length;
    }
    return tokens;
}

class LineFiller {
  public:
    LineFiller(std::vector<std::string>& lines, int width) : lines_(lines), width_(width) {}

    void add(std::string_view token) {
        if (token.front() == ' ') {
            if (!line_.empty())
                space_ = token;
            return;
        }
        const int tokenWidth = nameWidth(token);
        if (!line_.empty() && lineWidth_ + nameWidth(space_) + tokenWidth > width_)
            endLine();
        if (line_.empty() && tokenWidth > width_) {
            addCharacters(token);
            return;
        }
        append(space_);
        append(token);
        space_ = {};
    }

    void endLine() {
        lines_.push_back(line_);
        line_.clear();
        lineWidth_ = 0;
        space_ = {};
    }

  private:
    void append(std::string_view text) {
        line_ += text;
        lineWidth_ += nameWidth(text);
    }

    // A word too long for any line, cut as late as it can be.
    void addCharacters(std::string_view word) {
        for (std::size_t at = 0; at < word.size();) {
            const std::string_view character =
                word.substr(at, utf8::characterLength(word.substr(at)));
            if (!line_.empty() && lineWidth_ + nameWidth(character) > width_)
                endLine();
            append(character);
            at += character.size();
        }
    }

    std::vector<std::string>& lines_;
    int width_;
    std::string line_;
    int lineWidth_ = 0;
    std::string_view space_; // to go between the line and the next word, if it fits
};

std::vector<std::string_view> paragraphsOf(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n");
        paragraphs.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return paragraphs;
        const bool pair = text.substr(end, 2) == "\r\n";
        text.remove_prefix(end + (pair ? 2 : 1));
    }
}

// The last line shown, shortened until "..." fits after it.
std::string endedWithMore(std::string_view line, int width) {
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < line.size(); at += utf8::characterLength(line.substr(at)))
        ends.push_back(at);
    std::size_t keep = line.size();
    while (!ends.empty() && nameWidth(line.substr(0, keep)) + nameWidth(kMore) > width) {
        keep = ends.back();
        ends.pop_back();
    }
    return std::string(line.substr(0, keep)) + std::string(kMore);
}

} // namespace

std::vector<std::string> MessageLines(std::string_view text, int width, int mostLines) {
    const auto most = static_cast<std::size_t>(std::max(mostLines, 1));
    std::vector<std::string> lines;
    LineFiller filler(lines, width);
    // Lines past the one that shows there is more are never shown: a long text stops there.
    for (const std::string_view paragraph : paragraphsOf(text)) {
        for (const std::string_view token : tokensOf(paragraph)) {
            if (lines.size() > most)
                break;
            filler.add(token);
        }
        filler.endLine();
        if (lines.size() > most)
            break;
    }
    if (lines.size() > most) {
        lines.resize(most);
        lines.back() = endedWithMore(lines.back(), width);
    }
    return lines;
}

} // namespace platform
