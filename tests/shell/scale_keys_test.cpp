// The text larger and smaller at a key and by Ctrl with the wheel, and the whole screen, in the
// whole program: the window keeps its size on the screen, the text is laid out again for the width
// it now has, and the text line at the top stays at the top, to the pixel.
#include "tests/shell/program_fixture.h"

#include <string>

namespace {

using program_testing::KnownText;

struct ScaleCase {
    const char* name;
    int vk;             // 0: the wheel, turned `notches` with Ctrl held
    unsigned modifiers; // of the key
    int notches;
    int scale; // after it, from the scale the case before left
    bool beeps;
};

// The headless screen is 1024 x 768: scales 1 to 3 hold the least screen every dialog needs.
const ScaleCase kSteps[] = {
    {"Ctrl+=", VK_OEM_PLUS, platform::ModControl, 0, 2, false},
    {"Ctrl++", VK_OEM_PLUS, platform::ModControl | platform::ModShift, 0, 3, false},
    {"Ctrl+= at the largest", VK_OEM_PLUS, platform::ModControl, 0, 3, true},
    {"Ctrl+-", VK_OEM_MINUS, platform::ModControl, 0, 2, false},
    {"Ctrl+keypad -", VK_SUBTRACT, platform::ModControl, 0, 1, false},
    {"Ctrl+- at 1", VK_OEM_MINUS, platform::ModControl, 0, 1, true},
    {"Ctrl+keypad +", VK_ADD, platform::ModControl, 0, 2, false},
    {"Ctrl+wheel away", 0, 0, 1, 3, false},
    {"Ctrl+0", '0', platform::ModControl, 0, 1, false},
    {"Ctrl+wheel towards", 0, 0, -1, 1, true},
    {"Ctrl+wheel away again", 0, 0, 2, 2, false},
    {"Ctrl+0 again", '0', platform::ModControl, 0, 1, false},
};

class ScaleKeys : public program_testing::ProgramTest {
  protected:
    // The view with text line `textLine` at its top, as the thumb puts it there.
    void showTextLine(int textLine) {
        SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, topOf(textLine));
    }
    int topOf(int textLine) const {
        return std::min(book.firstScreenLineOf(textLine, charsPerLineShown()), lastTop(book));
    }
    int screenWidth() const {
        RECT window;
        GetWindowRect(mainWindow(), &window);
        return (window.right - window.left) * GetDisplayScale();
    }
    void press(const ScaleCase& c) {
        if (c.vk != 0)
            key(c.vk, c.modifiers);
        else
            backend().wheel(backend().mainWindow(), 200, 200, c.notches, platform::ModControl);
    }

    const KnownText book = program_testing::NumberedBook(300);
};

TEST_F(ScaleKeys, EachKeyChangesTheScaleWithinItsLimitsAndKeepsTheTextLineAtTheTop) {
    dir.write("book.gb", book.bytes());
    int widthOnScreen = 0;
    then([this] { key(VK_RETURN); }); // the startup box
    then([this, &widthOnScreen] {
        ASSERT_EQ(GetDisplayScale(), 1);
        ASSERT_EQ(GetLargestDisplayScale(), 3);
        widthOnScreen = screenWidth();
    });
    int textLine = 40, beeps = 0;
    for (const ScaleCase& c : kSteps) {
        then([this, textLine] { showTextLine(textLine); });
        then([this, c, &beeps] {
            beeps = platform::BeepCount();
            press(c);
        });
        then([this, c, textLine, &widthOnScreen, &beeps] {
            EXPECT_EQ(GetDisplayScale(), c.scale) << c.name;
            EXPECT_EQ(platform::BeepCount() - beeps, c.beeps ? 1 : 0) << c.name;
            EXPECT_LE(widthOnScreen - screenWidth(), c.scale - 1) << c.name;
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), topOf(textLine)) << c.name;
            EXPECT_EQ(differenceFromText(book, topOf(textLine)), "") << c.name;
        });
        textLine += 17;
    }
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
    EXPECT_EQ(backend().stepsLeft(), 0u);
}

TEST_F(ScaleKeys, F11ShowsTheWholeScreenAndGoesBackKeepingTheTextLineAtTheTop) {
    dir.write("book.gb", book.bytes());
    RECT before{};
    then([this] { key(VK_RETURN); });
    then([this, &before] {
        GetWindowRect(mainWindow(), &before);
        showTextLine(120);
    });
    then([this] { key(VK_F11); });
    then([this] {
        RECT now;
        GetWindowRect(mainWindow(), &now);
        EXPECT_TRUE(IsFullScreen(mainWindow()));
        EXPECT_EQ(now.left, 0);
        EXPECT_EQ(now.top, 0);
        EXPECT_EQ(now.right, backend().screenWidth());
        EXPECT_EQ(now.bottom, backend().screenHeight());
        EXPECT_EQ(differenceFromText(book, topOf(120)), "");
        showTextLine(200);
    });
    then([this] { key(VK_F11); });
    then([this, &before] {
        RECT now;
        GetWindowRect(mainWindow(), &now);
        EXPECT_FALSE(IsFullScreen(mainWindow()));
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top);
        EXPECT_EQ(now.right, before.right);
        EXPECT_EQ(now.bottom, before.bottom);
        EXPECT_EQ(differenceFromText(book, topOf(200)), "");
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
    EXPECT_EQ(backend().stepsLeft(), 0u);
}

// A user's resize still goes back to the first screen line, as it always has: only a change of
// scale or of the whole screen keeps the place.
TEST_F(ScaleKeys, AResizeByTheUserAfterAScaleChangeStillGoesToTheTop) {
    dir.write("book.gb", book.bytes());
    then([this] { key(VK_RETURN); });
    then([this] { key(VK_OEM_PLUS, platform::ModControl); });
    then([this] { showTextLine(90); });
    then([this] { backend().resize(backend().mainWindow(), 300, 250); });
    then([this] {
        EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), 0);
        EXPECT_EQ(differenceFromText(book, 0), "");
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

} // namespace
