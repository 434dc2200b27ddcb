// Where DialogBox puts a dialog and its controls: the template's dialog units turned into pixels
// of the system font, the dialog relative to its owner's client area and kept on the screen.
#include "platform/core/window_tree.h"
#include "platform/dialogs/dialog_build.h"
#include "tests/platform/dialogs/dialog_fixture.h"
#include "tests/support/case_names.h"

#include <cctype>
#include <string>

namespace {

using dialog_testing::DialogLog;
using dialog_testing::DialogTest;
using dialog_testing::PixelsX;
using dialog_testing::PixelsY;

// The tests compare where a dialog and its controls stand on the screen with the numbers of its
// template, converted by the fixture's own arithmetic. Expected positions are kept in dialog units
// and become pixels only at the comparison. Real positions are copied in a step while the dialog
// runs, because its windows do not outlive run. The later tests use small templates of their own,
// or a missing one, to check failed creation, class names and hidden controls.
struct ExpectedControl {
    const char* className;
    int id;
    const char* text;
    int x, y, cx, cy; // dialog units
};

// toupper is defined only for unsigned char values and EOF, so a char that may be negative is
// converted first.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Position and size are rounded separately and then added, which can differ from rounding the
// right edge. The "&Directory:" label at x 2, 38 wide, ends at 4 + 67 = 71, while 40 units
// converted at once would be 70.
RECT unitsToPixels(int x, int y, int cx, int cy) {
    return {PixelsX(x), PixelsY(y), PixelsX(x) + PixelsX(cx), PixelsY(y) + PixelsY(cy)};
}

// A control as it stood while its dialog ran.
struct SeenControl {
    std::string className;
    WORD id = 0;
    std::string text;
    RECT place{};
    bool shown = false;
};

class DialogLayoutTest : public DialogTest {
  protected:
    // The dialog's controls while it runs; then Escape, or Enter for the startup box, ends it.
    std::vector<SeenControl> controlsWhileRunning(const char* name) {
        std::vector<SeenControl> seen;
        step([&](platform::HeadlessBackend& b) {
            // The children are taken in the order of the window tree, and expectControls compares
            // them one by one with the template's order. Text, class name and rectangle are
            // copied, since the control windows are destroyed with the dialog.
            for (const HWND control : platform::WindowOf(dialog())->children) {
                const platform::Window* window = platform::WindowOf(control);
                seen.push_back({upper(window->windowClass->name),
                                static_cast<WORD>(GetDlgCtrlID(control)), window->text,
                                placeInDialog(control), IsWindowVisible(control) != FALSE});
            }
            b.key(VK_ESCAPE);
            b.key(VK_RETURN);
        });
        run(name);
        return seen;
    }

    static void expectControls(const std::vector<SeenControl>& seen,
                               std::initializer_list<ExpectedControl> expected) {
        // A failed ASSERT leaves only this helper, not the test that called it. A caller that goes
        // on to index the vector has to check its size itself.
        ASSERT_EQ(seen.size(), expected.size());
        auto control = seen.begin();
        for (const ExpectedControl& want : expected) {
            SCOPED_TRACE(want.text);
            EXPECT_EQ(control->className, want.className);
            // The labels have the id -1, which is 65535 as a WORD; converting both sides makes
            // them equal.
            EXPECT_EQ(control->id, static_cast<WORD>(want.id));
            EXPECT_EQ(control->text, want.text);
            EXPECT_EQ(control->place, unitsToPixels(want.x, want.y, want.cx, want.cy));
            EXPECT_TRUE(control->shown);
            ++control;
        }
    }
};

TEST_F(DialogLayoutTest, TheOpenDialogsControlsStandWhereItsTemplatePutsThem) {
    const auto seen = controlsWhileRunning("OPEN");
    expectControls(seen, {
                             {"STATIC", -1, "File &Name:", 2, 4, 76, 10},
                             {"EDIT", 16, "", 2, 18, 100, 12},
                             {"STATIC", -1, "&Directory:", 2, 40, 38, 10},
                             {"STATIC", 17, "", 44, 40, 98, 12},
                             {"LISTBOX", 18, "", 2, 54, 70, 58},
                             {"BUTTON", IDOK, "&Open", 88, 62, 50, 14},
                             {"BUTTON", IDCANCEL, "Cancel", 88, 86, 50, 14},
                         });
    // Spelled out for the Open button: 88 units are 154 pixels, 50 units 87.5, rounded up.
    ASSERT_EQ(seen.size(), 7u);
    // Left 88 * 7 / 4 = 154 and top 62 * 2 = 124; the width of 88 and the height of 28 pixels give
    // the right edge 242 and the bottom 152.
    EXPECT_EQ(seen[5].place, (RECT{154, 124, 242, 152}));
}

TEST_F(DialogLayoutTest, TheStartupBoxsIconStaticTakesTheIconsSize) {
    auto seen = controlsWhileRunning("InitMsgBox");
    ASSERT_EQ(seen.size(), 3u);
    // The icon is 32 x 32, whatever its 16 x 16 units would make.
    EXPECT_EQ(seen[2].place,
              (RECT{PixelsX(113), PixelsY(13), PixelsX(113) + 32, PixelsY(13) + 32}));
    // The icon's own size has been checked, so its place is replaced by the one its units give and
    // the shared check can cover the rest. Only the width differs: 16 units are 28 pixels across,
    // which would end at 226 instead of 230, and 32 pixels down, the same as the icon.
    seen[2].place = unitsToPixels(113, 13, 16, 16);
    expectControls(seen, {
                             {"BUTTON", 101, "Continue", 104, 47, 35, 14},
                             {"STATIC", 102, "", 5, 6, 93, 64},
                             {"STATIC", -1, "tavu", 113, 13, 16, 16},
                         });
}

struct Placement {
    const char* name;
    int frame; // WS_BORDER 1, WS_DLGFRAME 5
    int x, y, cx, cy;
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of Placement. It makes a failing parameter readable.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name << ": " << c.cx << " x " << c.cy << " dialog units at (" << c.x << ", " << c.y
        << "), the frame " << c.frame << " pixels wide";
}

class DialogPlacementTest : public DialogTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(DialogPlacementTest, TheClientAreaIsTheTemplatesRectangleInTheOwnersClientArea) {
    const Placement& want = GetParam();
    // Filled in by the step while the dialog exists. The owner outlives it and does not move, so
    // its origin can be read after run.
    RECT client{}, window{};
    POINT clientOrigin{};
    step([&](platform::HeadlessBackend& b) {
        GetClientRect(dialog(), &client);
        window = screenRect(dialog());
        ClientToScreen(dialog(), &clientOrigin);
        b.key(VK_ESCAPE);
        b.key(VK_RETURN);
    });
    run(want.name);
    POINT ownerOrigin{0, 0};
    ClientToScreen(owner(), &ownerOrigin);
    EXPECT_EQ(clientOrigin.x, ownerOrigin.x + PixelsX(want.x));
    EXPECT_EQ(clientOrigin.y, ownerOrigin.y + PixelsY(want.y));
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height: 148
    // units of "OPEN" are 259 pixels.
    EXPECT_EQ(client.right, PixelsX(want.cx));
    EXPECT_EQ(client.bottom, PixelsY(want.cy));
    // The template's rectangle is the client area, and the frame is added around it on each side.
    // For "OPEN" the window is therefore 259 + 2 = 261 pixels wide.
    EXPECT_EQ(window.left, clientOrigin.x - want.frame);
    EXPECT_EQ(window.top, clientOrigin.y - want.frame);
    EXPECT_EQ(window.right, clientOrigin.x + client.right + want.frame);
    EXPECT_EQ(window.bottom, clientOrigin.y + client.bottom + want.frame);
}

const Placement kPlacements[] = {Placement{"OPEN", 1, 18, 15, 148, 116},
                                 Placement{"INITMSGBOX", 5, 61, 52, 144, 70}};

INSTANTIATE_TEST_SUITE_P(Templates, DialogPlacementTest, ::testing::ValuesIn(kPlacements),
                         testing_support::CaseNames(kPlacements, &Placement::name));

TEST_F(DialogLayoutTest, ADialogIsMovedOntoTheScreen) {
    const struct {
        POINT ownerAt;
        const char* why;
    } cases[] = {
        {{900, 700}, "beyond the right and bottom edges"},
        {{-400, -300}, "beyond the left and top edges"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The template's position counts from the owner's client area, so moving the owner far out
        // takes the dialog's wanted place off the screen with it.
        MoveWindow(owner(), c.ownerAt.x, c.ownerAt.y, 600, 450, TRUE);
        RECT window{};
        step([&](platform::HeadlessBackend& b) {
            window = screenRect(dialog());
            b.key(VK_ESCAPE);
        });
        run("OPEN");
        EXPECT_GE(window.left, 0);
        EXPECT_GE(window.top, 0);
        EXPECT_LE(window.right, backend().screenWidth());
        EXPECT_LE(window.bottom, backend().screenHeight());
        // The 2 is the one-pixel border on the left and on the right. Without this check a dialog
        // cut to the screen's size would pass the four above.
        EXPECT_EQ(window.right - window.left, PixelsX(148) + 2) << "moved, not shrunk";
    }
}

TEST_F(DialogLayoutTest, AMissingTemplateGivesMinusOneAtOnce) {
    // Counted before the call, so that a dialog window left behind by the failure would show as
    // one more.
    const auto windowsBefore = platform::TopLevelWindows().size();
    EXPECT_EQ(run("NOSUCHDIALOG"), -1);
    EXPECT_TRUE(DialogLog().empty());
    EXPECT_EQ(platform::TopLevelWindows().size(), windowsBefore);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_EQ(backend().stepsLeft(), 0u);
}

TEST_F(DialogLayoutTest, AControlOfAnUnknownClassFailsTheWholeDialog) {
    const auto windowsBefore = platform::TopLevelWindows().size();
    // The valid button comes first, so the failure happens after a control that can be made. The
    // result -1 also tells that the template was parsed, since runTemplate gives -2 otherwise.
    EXPECT_EQ(runTemplate("DIALOG 0 0 100 50 0x80800000 \"\"\n"
                          "CONTROL BUTTON 1 \"OK\" 4 4 40 14 0x50010001\n"
                          "CONTROL GAUGE 5 \"\" 4 20 40 14 0x50000000\n"),
              -1);
    EXPECT_TRUE(DialogLog().empty()) << "the procedure never heard of it";
    EXPECT_EQ(platform::TopLevelWindows().size(), windowsBefore);
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(DialogLayoutTest, ClassNamesAreMatchedWithoutRegardToCase) {
    std::string className;
    step([&](platform::HeadlessBackend& b) {
        // The name is put into capitals before the comparison: what counts is that "bUtToN" found
        // the button class, not how that class spells its name.
        className = upper(platform::WindowOf(GetDlgItem(dialog(), IDOK))->windowClass->name);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(runTemplate("DIALOG 0 0 100 50 0x80800000 \"\"\n"
                          "CONTROL bUtToN 1 \"OK\" 4 4 40 14 0x50010001\n"),
              IDOK);
    EXPECT_EQ(className, "BUTTON");
}

TEST_F(DialogLayoutTest, WithoutWsVisibleAControlStaysHidden) {
    // Both start as the opposite of what is expected, so the test fails if the step never runs.
    bool hiddenShown = true, visibleShown = false;
    step([&](platform::HeadlessBackend& b) {
        hiddenShown = IsWindowVisible(GetDlgItem(dialog(), 5)) != FALSE;
        visibleShown = IsWindowVisible(GetDlgItem(dialog(), IDOK)) != FALSE;
        b.key(VK_RETURN);
    });
    runTemplate("DIALOG 0 0 100 50 0x80800000 \"\"\n"
                "CONTROL BUTTON 1 \"OK\" 4 4 40 14 0x50010001\n"
                "CONTROL STATIC 5 \"hidden\" 4 20 40 10 0x40000000\n");
    EXPECT_FALSE(hiddenShown);
    EXPECT_TRUE(visibleShown);
}

} // namespace
