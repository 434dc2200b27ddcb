/*
 * Measures a label character by character, drops characters from its left until the rest fits
 * behind a drawn ellipsis, and paints the result. FitLabel produces the FittedLabel that InkWidth
 * measures and DrawLabel draws, and the three share EllipsisWidth, so a change to the dots must
 * keep them in agreement. Positions in the text are byte offsets that fall on UTF-8 character
 * starts.
 */
#include "controls/static_text.h"

#include "base/rect_math.h"
#include "files/utf8.h"
#include "gdi/name_text.h"

#include <vector>

namespace platform {

namespace {

constexpr int kDotSize = 2; // the UI font's full stop is a 2 x 2 square
constexpr int kDotPitch = 3;
constexpr int kDots = 3;

// Where each character of the text begins, and how wide it is.
struct Characters {
    std::vector<std::size_t> starts;
    std::vector<int> widths;
};

// Both vectors grow together, one entry per character. The loop ends only because characterLength
// gives at least 1 for text that is not empty.
Characters charactersOf(std::string_view text, const UiFont& font) {
    Characters characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8::characterLength(text.substr(at));
        characters.starts.push_back(at);
        characters.widths.push_back(nameWidth(text.substr(at, length), font));
        at += length;
    }
    return characters;
}

// The blank columns at the right of one character, found by drawing it.
int blankAtRight(std::string_view character, const UiFont& font) {
    const int width = nameWidth(character, font);
    const int height = font.charHeight();
    if (width <= 0)
        return 0;
    // The buffer starts as zeros and the character is drawn with ink 1, so a nonzero pixel is ink.
    // Scanning from the right, a 6-pixel cell whose last ink is in column 3 gives 6 - 1 - 3 = 2
    // blank columns.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    drawName({pixels.data(), width, height, width}, 0, 0, character, 1, {0, 0, width, height},
             font);
    for (int column = width - 1; column >= 0; --column)
        for (int row = 0; row < height; ++row)
            if (pixels[static_cast<std::size_t>(row) * width + column] != 0)
                return width - 1 - column;
    // No ink at all, as for a space: the whole cell is blank.
    return width;
}

int blankAtRightOfLast(std::string_view text, const Characters& characters, const UiFont& font) {
    if (characters.starts.empty())
        return 0;
    return blankAtRight(text.substr(characters.starts.back()), font);
}

} // namespace

int EllipsisWidth() {
    // A blank column before the next character, as the font's own cells have.
    return kDots * kDotPitch + 1;
}

int InkWidth(std::string_view text, const UiFont& font) {
    const Characters characters = charactersOf(text, font);
    int width = 0;
    for (const int w : characters.widths)
        width += w;
    return width - blankAtRightOfLast(text, characters, font);
}

int InkWidth(const FittedLabel& label, const UiFont& font) {
    if (label.text.empty())
        return label.ellipsis ? EllipsisWidth() - 1 : 0;
    return (label.ellipsis ? EllipsisWidth() : 0) + InkWidth(label.text, font);
}

FittedLabel FitLabel(const MnemonicLabel& label, int width, const UiFont& font) {
    const std::string_view text = label.text;
    const Characters characters = charactersOf(text, font);
    int tail = 0; // the width of the characters from `first` to the end
    for (const int w : characters.widths)
        tail += w;
    // The last character stays in every shortened form, so its blank columns are worked out once
    // and hold for the whole loop.
    const int blank = blankAtRightOfLast(text, characters, font);
    if (tail - blank <= width)
        return {label.text, label.underline, false};
    // Ten ASCII characters of 6 pixels with 1 blank column take 59. For a width of 40 the loop
    // stops at first = 5: 10 + 30 - 1 = 39. An underline at byte 7 moves to 2, and one at byte 3
    // is lost and becomes -1.
    for (std::size_t first = 1; first < characters.starts.size(); ++first) {
        tail -= characters.widths[first - 1];
        if (EllipsisWidth() + tail - blank > width)
            continue;
        const auto cut = static_cast<int>(characters.starts[first]);
        return {label.text.substr(characters.starts[first]),
                label.underline >= cut ? label.underline - cut : -1, true};
    }
    // Not even the last character fits behind the ellipsis, so the ellipsis stands alone, even
    // where it is itself wider than `width`.
    return {"", -1, true};
}

void DrawLabel(const ControlCanvas& canvas, int x, int y, const FittedLabel& label,
               std::uint32_t colour, const RECT& clip, const UiFont& font) {
    const auto clipped = [&clip](RECT rect) { return Intersection(rect, clip); };
    if (label.ellipsis) {
        // The dots rest on the baseline: with an ascent of 11 they fill rows 9 and 10, and the
        // underline below takes row 11.
        const int dotTop = y + font.ascent() - kDotSize;
        for (int dot = 0; dot < kDots; ++dot) {
            const int left = x + dot * kDotPitch;
            canvas.fill(clipped({left, dotTop, left + kDotSize, dotTop + kDotSize}), colour);
        }
        x += EllipsisWidth();
    }
    canvas.name(x, y, label.text, colour, clip);
    if (label.underline < 0 || static_cast<std::size_t>(label.underline) >= label.text.size())
        return;
    const std::string_view text = label.text;
    const auto at = static_cast<std::size_t>(label.underline);
    // The marked character may take several bytes; measuring it whole gives the underline its full
    // width.
    const std::string_view marked = text.substr(at, utf8::characterLength(text.substr(at)));
    const int left = x + nameWidth(text.substr(0, at), font);
    // As the UI font underlines: the character's cell but its last column, below the baseline.
    const int right = left + nameWidth(marked, font) - 1;
    const int row = y + font.ascent();
    canvas.fill(clipped({left, row, right, row + 1}), colour);
}

} // namespace platform
