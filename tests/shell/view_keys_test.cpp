// The keys that move the view, pressed in the whole program as a reader presses them: at the
// start, in the middle and at the end of a book whose screen lines are known by construction,
// and with no file open. Each must show the book from the screen line a reader expects, to the
// pixel, with the thumb there too.
#include "tests/shell/program_fixture.h"

#include "tests/support/reader_moves.h"

#include <string>
#include <vector>

namespace {

using program_testing::KnownText;
using testing_support::Move;

struct KeyCase {
    const char* name;
    int vk;
    unsigned modifiers;
    Move move;
    int repeats = 0; // key repeat events from the backend while it is held, each a move more
};

const KeyCase kKeys[] = {
    {"Up", VK_UP, 0, Move::LineUp},
    {"Down", VK_DOWN, 0, Move::LineDown},
    {"Page Up", VK_PRIOR, 0, Move::PageUp},
    {"Page Down", VK_NEXT, 0, Move::PageDown},
    {"Space", VK_SPACE, 0, Move::PageDown},
    {"Shift+Space", VK_SPACE, platform::ModShift, Move::PageUp},
    {"Home", VK_HOME, 0, Move::First},
    {"Ctrl+Home", VK_HOME, platform::ModControl, Move::First},
    {"End", VK_END, 0, Move::Last},
    {"Ctrl+End", VK_END, platform::ModControl, Move::Last},
    {"Down held for three repeats", VK_DOWN, 0, Move::LineDown, 3},
};

enum class Place { Start, Middle, End };

class ViewKeys : public program_testing::ProgramTest {
  protected:
    int topAt(Place place) const {
        return place == Place::Start    ? 0
               : place == Place::Middle ? lastTop(book) / 2
                                        : lastTop(book);
    }
    void press(const KeyCase& c) {
        backend().keyDown(c.vk, c.modifiers);
        for (int n = 0; n < c.repeats; ++n)
            backend().keyDown(c.vk, c.modifiers, true);
        backend().keyUp(c.vk, c.modifiers);
    }
    // Every key from the same place: the view is put there by the thumb first.
    void everyKeyFrom(Place place, const char* where) {
        for (const KeyCase& c : kKeys) {
            then([this, place] {
                SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, topAt(place));
            });
            then([this, c, place, where] {
                ASSERT_EQ(differenceFromText(book, topAt(place)), "") << where;
                press(c);
            });
            then([this, c, place, where] {
                const int expected = testing_support::TopAfter(c.move, topAt(place), linesShown(),
                                                               lastTop(book), 1 + c.repeats);
                EXPECT_EQ(differenceFromText(book, expected), "") << c.name << " at the " << where;
                EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), expected)
                    << c.name << " at the " << where;
            });
        }
    }

    const KnownText book = program_testing::NumberedBook(120);
};

TEST_F(ViewKeys, EveryKeyAtTheStartInTheMiddleAndAtTheEnd) {
    dir.write("book.gb", book.bytes());
    then([this] { key(VK_RETURN); }); // the startup box
    then([this] {
        ASSERT_EQ(FileOpen, 1);
        ASSERT_GT(lastTop(book), 3 * linesShown()) << "the book has room to move in";
    });
    everyKeyFrom(Place::Start, "start");
    everyKeyFrom(Place::Middle, "middle");
    everyKeyFrom(Place::End, "end");
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run("book.gb"), 0);
}

TEST_F(ViewKeys, WithNoFileOpenTheKeysShowNothing) {
    then([this] { key(VK_RETURN); });
    for (const KeyCase& c : kKeys) {
        then([this, c] { press(c); });
        then([this, c] {
            EXPECT_FALSE(clientHasInk()) << c.name;
            EXPECT_EQ(nTopLine, 0) << c.name << ": no line to move to";
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), 0) << c.name;
        });
    }
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

} // namespace
