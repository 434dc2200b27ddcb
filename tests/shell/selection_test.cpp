// Selecting with the mouse in the whole program, and what Copy then puts on the clipboard: drags
// either way, across a wrap and a line end, past the end of a line, past the end of a wrapped
// screen line into the margin and out of the window, on past the bottom and the top edge,
// Shift+press, and a click that clears.
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"

#include "layout/openbook.h"
#include "shell/resource.h"

#include <climits>

namespace {

using program_testing::Characters;
using program_testing::KnownText;
using program_testing::Letters;

// A client of 283 x 180 once the window is 300 x 200: 17 characters a line, 10 lines.
constexpr int kWidth = 17;
constexpr int kLinesShown = 10;

// A character of the test's text: its bytes in the file and what Copy gives for it.
struct Char {
    std::string gb, utf8;
};

// Text line 0 is 21 letters, screen lines 0 and 1 (a wrap after "q"); text line 1 is three
// hanzi and three letters, screen line 2; the rest are "line N", one screen line each.
std::vector<std::vector<Char>> TextLines() {
    const auto letters = [](const std::string& ascii) {
        std::vector<Char> line;
        for (const char c : ascii)
            line.push_back({std::string(1, c), std::string(1, c)});
        return line;
    };
    std::vector<std::vector<Char>> lines{letters("abcdefghijklmnopqrstu")};
    lines.push_back(
        {{"\xD6\xD0", "\xE4\xB8\xAD"}, {"\xCE\xC4", "\xE6\x96\x87"}, {"\xD7\xD6", "\xE5\xAD\x97"}});
    for (const Char& c : letters("xyz"))
        lines.back().push_back(c);
    for (int n = 2; n < 62; ++n)
        lines.push_back(letters("line " + std::to_string(n)));
    return lines;
}

// The text in file order as what Copy gives for each character and line end, and where each
// screen line begins in it, at `width` characters a line.
struct Model {
    std::vector<std::vector<Char>> lines;
    std::vector<std::string> pieces;
    std::vector<std::size_t> lineStart;
    std::vector<std::size_t> lineChars;

    Model(std::vector<std::vector<Char>> text, std::size_t width) : lines(std::move(text)) {
        for (const auto& line : lines) {
            std::size_t k = 0;
            do {
                lineStart.push_back(pieces.size());
                const std::size_t n = std::min<std::size_t>(width, line.size() - k);
                lineChars.push_back(n);
                for (std::size_t i = 0; i < n; ++i)
                    pieces.push_back(line[k + i].utf8);
                k += n;
            } while (k < line.size()); // no line of a text is a multiple of the width long
            pieces.push_back("\n");
        }
    }
    // The place a press at the cell stands for: the character there, or past the line's end.
    std::size_t at(int screenLine, int cell) const {
        const auto s = static_cast<std::size_t>(screenLine);
        return lineStart[s] + std::min<std::size_t>(static_cast<std::size_t>(cell), lineChars[s]);
    }
    std::string between(std::size_t a, std::size_t b) const {
        std::string text;
        for (std::size_t k = std::min(a, b); k < std::max(a, b); ++k)
            text += pieces[k];
        return text;
    }
};

KnownText Document(const Model& model) {
    KnownText text;
    for (const auto& line : model.lines) {
        Characters characters;
        for (const Char& c : line)
            characters.push_back(c.gb);
        text.line(characters);
    }
    return text;
}

POINT Cell(int line, int cell) {
    return {cell * xPixelPerChar + xPixelPerChar / 2, line * yPixelPerChar + yPixelPerChar / 2};
}

class Selection : public program_testing::ProgramTest {
  protected:
    // Starts with the model's document open in a window `width` pixels wide that shows as many
    // characters a line as the model has, and kLinesShown lines.
    void open(const Model& shown, int width = 300) {
        path_ = dir.write("select.gb", Document(shown).bytes());
        then([this] { key(VK_RETURN); });
        then([this, width] { platform::ResizeWindow(backend(), mainWindow(), width, 200); });
        then([this, &shown] {
            ASSERT_EQ(charsPerLineShown(), static_cast<int>(shown.lineChars.front()));
            ASSERT_EQ(linesShown(), kLinesShown);
            ASSERT_EQ(nTotalLine, static_cast<int>(shown.lineStart.size()) + 1);
        });
    }
    void open() { open(model); }
    void press(POINT at, unsigned modifiers = 0) {
        const auto inNative = platform::ClientToNative(mainWindow(), at);
        ASSERT_TRUE(inNative);
        platform::InputEvent event;
        event.kind = platform::InputKind::MouseDown;
        event.window = backend().mainWindow();
        event.x = inNative->x;
        event.y = inNative->y;
        event.button = 1;
        event.modifiers = modifiers;
        backend().inject(event);
    }
    void moveTo(POINT at) { platform::MouseMoveClient(backend(), mainWindow(), at); }
    void release(POINT at) { platform::MouseUpClient(backend(), mainWindow(), at); }
    void drag(POINT from, POINT to) {
        press(from);
        moveTo(to);
        release(to);
    }
    // Copy as the Edit menu gives it, and what the clipboard then holds.
    std::string copy() {
        SendMessage(mainWindow(), WM_COMMAND, IDM_COPY, 0);
        EXPECT_EQ(backend().primarySelection(), backend().clipboardText());
        return backend().clipboardText();
    }
    void run() { EXPECT_EQ(ProgramTest::run(path_), 0); }

    const Model model{TextLines(), kWidth};

  private:
    std::string path_;
};

struct DragCase {
    const char* what;
    int fromLine, fromCell, toLine, toCell;
};

TEST_F(Selection, ADragSelectsTheCharactersBetweenPressAndPointerAndCopyGivesThemAsUtf8) {
    const DragCase cases[] = {
        {"forwards within a line", 0, 2, 0, 5},
        {"backwards within a line", 0, 5, 0, 2},
        {"across a wrap", 0, 15, 1, 2},
        {"across a line end into hanzi", 1, 2, 2, 1},
        {"from past a line's end to past the next's", 1, 10, 2, 12},
        {"backwards over several lines", 5, 3, 2, 2},
        {"onto the last line's end", 2, 4, 9, 16},
    };
    open();
    for (const DragCase& c : cases) {
        then([this, c] { drag(Cell(c.fromLine, c.fromCell), Cell(c.toLine, c.toCell)); });
        then([this, c] {
            SCOPED_TRACE(c.what);
            const std::string expected =
                model.between(model.at(c.fromLine, c.fromCell), model.at(c.toLine, c.toCell));
            ASSERT_FALSE(expected.empty());
            EXPECT_NE(fpMarkFrom, fpMarkTo);
            EXPECT_EQ(copy(), expected);
            EXPECT_EQ(GetCapture(), HWND{}) << "the release lets the mouse go";
        });
    }
    then([this] {
        EXPECT_EQ(model.between(model.at(0, 2), model.at(0, 5)), "cde");
        EXPECT_EQ(model.between(model.at(1, 2), model.at(2, 1)), "tu\n\xE4\xB8\xAD");
    });
    // A click leaves nothing selected, and Copy then leaves the clipboard as it was.
    then([this] { drag(Cell(3, 3), Cell(3, 3)); });
    then([this] {
        EXPECT_EQ(fpMarkFrom, fpMarkTo);
        backend().setClipboardText("before");
        EXPECT_EQ(copy(), "before");
    });
    closeProgram();
    run();
}

// Where a drag past the last character of a screen line goes: into the client's margin at the
// right, or out of the window while the mouse is held.
enum class Past { IntoTheMargin, OutOfTheWindow };

struct PastTheEndCase {
    const char* what;
    int fromLine, fromCell, toLine;
    Past past;
};

// A window, and the drags made in it.
struct MarginCase {
    const char* what;
    int width, charsPerLine;
    std::vector<PastTheEndCase> drags;
};
void PrintTo(const MarginCase& window, std::ostream* out) {
    *out << window.what;
}

class SelectionPastTheEnd : public Selection, public ::testing::WithParamInterface<MarginCase> {};

// A text line of 150 letters wraps into screen lines of the window's width, before a short last
// line. A drag that goes past the end of a wrapped screen line ends the selection at that end,
// never on the next screen line at the cell under the pointer.
TEST_P(SelectionPastTheEnd, ADragPastTheEndOfAWrappedScreenLineEndsAtThatEnd) {
    std::vector<std::vector<Char>> lines(1);
    for (int k = 0; k < 150; ++k) {
        const std::string letter(1, static_cast<char>('a' + k % 26));
        lines[0].push_back({letter, letter});
    }
    lines.push_back({{"e", "e"}, {"n", "n"}, {"d", "d"}});
    const Model shown(lines, static_cast<std::size_t>(GetParam().charsPerLine));
    open(shown, GetParam().width);
    then([] { ASSERT_GT(cxClient - nCharPerLine * xPixelPerChar, 0) << "a margin at the right"; });
    for (const PastTheEndCase& c : GetParam().drags) {
        then([this, c] {
            const int x = c.past == Past::IntoTheMargin ? cxClient - 1 : cxClient + 40;
            const POINT to{x, c.toLine * yPixelPerChar + yPixelPerChar / 2};
            press(Cell(c.fromLine, c.fromCell));
            moveTo({cxClient - 1, to.y});
            moveTo(to);
            release(to);
        });
        then([this, c, &shown] {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(copy(),
                      shown.between(shown.at(c.fromLine, c.fromCell), shown.at(c.toLine, INT_MAX)));
            EXPECT_EQ(GetCapture(), HWND{}) << "the release lets the mouse go";
        });
    }
    closeProgram();
    run();
}

const MarginCase kMargins[] = {
    // A client of 16 x 17 + 11 pixels: a margin of 11.
    {"a window of 300 pixels",
     300,
     17,
     {
         {"forwards into the margin", 0, 3, 0, Past::IntoTheMargin},
         {"forwards out of the window", 0, 3, 0, Past::OutOfTheWindow},
         {"from a line above out of the window", 0, 5, 2, Past::OutOfTheWindow},
         {"backwards into the margin of the line above", 3, 4, 1, Past::IntoTheMargin},
     }},
    // A client of 1083 pixels, wider than 1039, which holds the layout at 64 characters: a
    // margin of 59 pixels, more than three cells.
    {"a window of 1100 pixels",
     1100,
     64,
     {
         {"forwards into the margin", 0, 10, 0, Past::IntoTheMargin},
         {"forwards out of the window", 1, 2, 1, Past::OutOfTheWindow},
         {"backwards into the margin of the line above", 2, 3, 0, Past::IntoTheMargin},
         {"to the end of the text line's last piece, before its line end", 2, 1, 2,
          Past::OutOfTheWindow},
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, SelectionPastTheEnd, ::testing::ValuesIn(kMargins),
                         testing_support::CaseNames(kMargins, &MarginCase::what));

TEST_F(Selection, ShiftPressExtendsFromWhereTheSelectionBeganAndAClickClears) {
    open();
    then([this] { drag(Cell(0, 2), Cell(0, 2)); });
    then([this] {
        press(Cell(0, 6), platform::ModShift);
        release(Cell(0, 6));
    });
    then([this] {
        EXPECT_EQ(copy(), "cdef");
        press(Cell(2, 1), platform::ModShift);
        release(Cell(2, 1));
    });
    then([this] {
        EXPECT_EQ(copy(), model.between(model.at(0, 2), model.at(2, 1)));
        press(Cell(0, 0), platform::ModShift); // back before the anchor
        release(Cell(0, 0));
    });
    then([this] {
        EXPECT_EQ(copy(), "ab");
        drag(Cell(4, 1), Cell(4, 1));
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "a click clears";
        // A search's match, marked as the search marks it: a new selection replaces it, and a
        // Shift+press extends from where the match begins.
        SetMark(10, 13); // "k" to "n"
        InvalidateRect(mainWindow(), nullptr, FALSE);
        press(Cell(0, 16), platform::ModShift);
        release(Cell(0, 16));
    });
    then([this] {
        EXPECT_EQ(copy(), "klmnop");
        SetMark(10, 13);
        drag(Cell(0, 1), Cell(0, 3));
    });
    then([this] { EXPECT_EQ(copy(), "bc"); });
    closeProgram();
    run();
}

TEST_F(Selection, HeldPastTheBottomOrTopEdgeTheViewScrollsOnALineATickAndStopsBackInside) {
    constexpr int kTicks = 6;
    open();
    // Past the bottom: a line at once, then one each time the timer runs.
    then([this] {
        press(Cell(5, 0));
        moveTo({Cell(0, 3).x, kLinesShown * yPixelPerChar + 30});
    });
    for (int n = 0; n < kTicks; ++n)
        then([] {});
    then([this] {
        EXPECT_EQ(nTopLine, 1 + kTicks);
        moveTo(Cell(4, 1)); // back inside: the scrolling stops
    });
    then([] {});
    then([this] {
        EXPECT_EQ(nTopLine, 1 + kTicks);
        moveTo({Cell(0, 3).x, kLinesShown * yPixelPerChar + 30});
        release({Cell(0, 3).x, kLinesShown * yPixelPerChar + 30});
    });
    then([this] {
        EXPECT_EQ(nTopLine, 2 + kTicks) << "one more line as it went past again";
        EXPECT_EQ(copy(), model.between(model.at(5, 0), model.at(nTopLine + kLinesShown - 1, 3)));
        for (int n = 0; n < 20; ++n)
            SendMessage(mainWindow(), WM_VSCROLL, SB_LINEDOWN, 0);
    });
    // Past the top.
    then([this] {
        ASSERT_EQ(nTopLine, 22 + kTicks);
        press(Cell(3, 2));
        moveTo({Cell(0, 5).x, -30});
    });
    for (int n = 0; n < kTicks; ++n)
        then([] {});
    then([this] { release({Cell(0, 5).x, -30}); });
    then([this] {
        const int top = 22 + kTicks - 1 - kTicks; // a line at once and one a tick
        EXPECT_EQ(nTopLine, top);
        EXPECT_EQ(copy(), model.between(model.at(top, 5), model.at(22 + kTicks + 3, 2)));
    });
    // At the top of the book the scrolling stops there, the selection reaching the first line.
    then([this] {
        press(Cell(2, 1));
        moveTo({Cell(0, 5).x, -30});
    });
    for (int n = 0; n < 30; ++n)
        then([] {});
    then([this] { release({Cell(0, 5).x, -30}); });
    then([this] {
        EXPECT_EQ(nTopLine, 0);
        EXPECT_EQ(copy(), model.between(model.at(0, 5), model.at(21 + 2, 1)))
            << "from line 2 of 21";
    });
    closeProgram();
    run();
}

} // namespace
