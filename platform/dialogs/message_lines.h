// How a message box breaks its text into lines of the UI font (Chinese from the glyph store).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text's lines, each at most `width` pixels wide: a line ends at a line end of the text (LF,
// CR LF or CR), else before the word or the Chinese character that would not fit, the spaces
// there left out; a word wider than a line is cut where it must be. At most `mostLines` lines
// (at least one): the last then ends in "..." to say that there was more.
std::vector<std::string> MessageLines(std::string_view text, int width, int mostLines);

} // namespace platform
