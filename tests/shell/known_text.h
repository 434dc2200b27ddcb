// Documents whose screen lines a test knows without asking the program. Every character is a
// hanzi (two bytes) or a printable ASCII letter (one byte), never a CR, and every text line ends
// in CR LF. At W characters a line such a text line of L characters is cut into screen lines of
// W characters and one of the L % W that remain, which is empty when L is a multiple of W; the
// file's last line end starts one more entry, empty, that no screen ever draws. So the screen
// lines follow from the characters as they were put in, and a fault in the program's layout
// shows as a difference from them.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace program_testing {

using Characters = std::vector<std::string>; // each element the bytes of one character

// Each byte of `ascii` as a character of its own.
inline Characters Letters(std::string_view ascii) {
    Characters characters;
    for (const char letter : ascii)
        characters.emplace_back(1, letter);
    return characters;
}

// Any bytes as printable ASCII letters: each byte outside it written out as "\xNN", so that a
// document can show a name whatever the name holds.
inline Characters Spelled(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    Characters characters;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F) {
            characters.emplace_back(1, byte);
            continue;
        }
        for (const char letter : {'\\', 'x', kDigits[value >> 4], kDigits[value & 0xF]})
            characters.emplace_back(1, letter);
    }
    return characters;
}

// The n-th hanzi of the first level's full rows (0xB0 to 0xD6), so that neighbouring numbers
// look different and no cell of the row is empty.
inline std::string Hanzi(int n) {
    constexpr int kCells = 94, kRows = 0xD6 - 0xB0 + 1;
    const int row = 0xB0 + (n / kCells) % kRows, cell = 0xA1 + n % kCells;
    return {static_cast<char>(row), static_cast<char>(cell)};
}

inline Characters Joined(std::initializer_list<Characters> parts) {
    Characters joined;
    for (const Characters& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class KnownText {
  public:
    KnownText& line(Characters characters) {
        for (const std::string& character : characters)
            if (!isCharacter(character))
                throw std::invalid_argument("not a character whose layout is known: \"" +
                                            character + "\"");
        lines_.push_back(std::move(characters));
        return *this;
    }

    std::string bytes() const {
        std::string bytes;
        for (const Characters& line : lines_) {
            for (const std::string& character : line)
                bytes += character;
            bytes += "\r\n";
        }
        return bytes;
    }

    // Every screen line that shows at `charsPerLine` (1 or more), as the bytes it holds.
    std::vector<std::string> screenLines(int charsPerLine) const {
        std::vector<std::string> screen;
        for (const Characters& line : lines_) {
            std::string piece;
            int count = 0;
            for (const std::string& character : line) {
                piece += character;
                if (++count == charsPerLine) {
                    screen.push_back(std::move(piece));
                    piece.clear();
                    count = 0;
                }
            }
            screen.push_back(std::move(piece));
        }
        return screen;
    }
    // The screen lines and the empty entry after the last line end.
    int entries(int charsPerLine) const {
        return static_cast<int>(screenLines(charsPerLine).size()) + 1;
    }
    // The text line (from 1) that screen line `screenLine` belongs to, and the first screen line
    // of text line `textLine`, both at `charsPerLine`.
    int textLineOf(int screenLine, int charsPerLine) const {
        int first = 0;
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            first += screenLinesOf(lines_[n], charsPerLine);
            if (screenLine < first)
                return static_cast<int>(n) + 1;
        }
        return static_cast<int>(lines_.size()) + 1;
    }
    int firstScreenLineOf(int textLine, int charsPerLine) const {
        int first = 0;
        for (int n = 0; n + 1 < textLine && n < static_cast<int>(lines_.size()); ++n)
            first += screenLinesOf(lines_[static_cast<std::size_t>(n)], charsPerLine);
        return first;
    }
    int textLines() const { return static_cast<int>(lines_.size()); }

  private:
    static int screenLinesOf(const Characters& line, int charsPerLine) {
        return static_cast<int>(line.size()) / charsPerLine + 1;
    }
    static bool isCharacter(const std::string& character) {
        const auto first = static_cast<unsigned char>(character.empty() ? 0 : character[0]);
        if (character.size() == 1)
            return first >= 0x20 && first < 0x7F;
        return character.size() == 2 && first >= 0xA1;
    }

    std::vector<Characters> lines_;
};

// Text lines of a number and 0 to 99 hanzi, so that at any width some lines fill their screen
// lines exactly and many wrap: a book of several hundred screen lines.
inline KnownText NumberedBook(int lines) {
    KnownText book;
    for (int n = 0; n < lines; ++n) {
        Characters line = Letters(std::to_string(n) + " ");
        for (int k = 0; k < (n * 37) % 100; ++k)
            line.push_back(Hanzi(n * 100 + k));
        book.line(line);
    }
    return book;
}

} // namespace program_testing
