// The real program in a real window: the sdl backend on an X server of the test's own, driven
// with xdotool as a user would, and judged by screenshots: a whole story of a reader, the stories
// of the menu and the box many times from a fresh start, the box's Escape and Continue, Close
// by the keyboard, and Alt+F4 on the menu, on a dialog and on the main window. The text the
// client must show comes from documents whose screen lines are known by construction, never from
// the program's own line table, so a layout fault shows here too.
#include "platform/base/metrics.h"
#include "shell/resource.h"
#include "tests/platform/sdl/x_display.h"
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::kPatience;
using testing_support::LayoutIn;
using testing_support::RealWindowTest;
using testing_support::ShownWindow;
using x_display::Screenshot;

constexpr int kRepeats = 10;

TEST_F(RealWindowTest, AUserStartsOpensReadsScrollsAndQuits) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);

    // The menu bar, and the File popup under it.
    const int bar = platform::kMenuBarHeight;
    desktop().click(main->x + 10, main->y + bar / 2);
    const Screenshot menu = waitUntil([&](const Screenshot& shot) {
        return fileLit(shot, *main) && shot.at(main->x, main->y + bar + 8) == 0x000000;
    });
    ASSERT_TRUE(fileLit(menu, *main)) << "File is not highlighted";
    EXPECT_EQ(menu.at(main->x + main->width / 2, main->y + 2), 0xFFFFFFu) << "the bar is white";
    EXPECT_EQ(menu.at(main->x, main->y + bar + 8), 0x000000u) << "no popup frame under File";
    EXPECT_EQ(menu.at(main->x + 12, main->y + bar + 1), 0xFFFFFFu) << "no popup under File";
    desktop().key("Escape Escape");
    waitForThePopupToGo();

    // Open, the name typed, Enter: the text, to the pixel, in a client narrowed by the scroll
    // bar.
    ASSERT_TRUE(open(*main, novel, true));
    ASSERT_TRUE(LayoutIn(*main, novel.text).scrolls()) << "the novel must be longer than a screen";
    expectText(*main, novel, 0);

    // Two notches of the wheel: six lines down.
    desktop().moveTo(main->x + 100, main->y + 100);
    desktop().xdotool("click 5 click 5");
    expectText(*main, novel, 6);

    // A narrower, lower window lays the text out anew from its first line.
    desktop().xdotool("windowsize " + std::to_string(main->id) + " 500 300");
    desktop().waitForWindows(
        [&](const auto& windows) {
            return std::ranges::any_of(windows, [](const ShownWindow& window) {
                return window.title == "Vantrel" && window.width == 500 && window.height == 300;
            });
        },
        kPatience);
    const auto narrow = desktop().findWindow("Vantrel", kPatience);
    ASSERT_TRUE(narrow);
    ASSERT_EQ(narrow->width, 500) << "the window keeps its size";
    expectText(*narrow, novel, 0);

    // File, Close: the text goes, the window stays white.
    chooseFromFile(*narrow, 1, true);
    expectBlank(*narrow, "the text stays after Close");

    closeAndExpectExitZero();
}

// ---- Whole stories, each many times from a fresh start -----------------------------------

class RealWindowScenario;

// What a user does between the start and the close request, and what he sees on the way, by
// the mouse or by the keys.
struct Scenario {
    const char* name;
    void (RealWindowScenario::*play)(const ShownWindow& main, bool byMouse);
    bool byMouse;
};

class RealWindowScenario : public RealWindowTest, public ::testing::WithParamInterface<Scenario> {
  public:
    void aboutRightAfterStart(const ShownWindow& main, bool byMouse) {
        aboutAndContinue(main, byMouse);
        expectBlank(main, "the window shows something after About");
    }
    void aboutAfterAnOpen(const ShownWindow& main, bool byMouse) {
        ASSERT_TRUE(open(main, novel, byMouse));
        expectText(main, novel, 0);
        aboutAndContinue(main, !byMouse);
        expectText(main, novel, 0);
    }
    void openTwice(const ShownWindow& main, bool byMouse) {
        ASSERT_TRUE(open(main, novel, byMouse));
        expectText(main, novel, 0);
        chooseFromFile(main, 1, !byMouse);
        expectBlank(main, "the text stays after Close");
        ASSERT_TRUE(open(main, poem, !byMouse));
        expectText(main, poem, 0);
    }
    void openAndCancel(const ShownWindow& main, bool byMouse) {
        const auto dialog = chooseOpen(main, byMouse);
        ASSERT_TRUE(dialog);
        if (byMouse) {
            const auto cancel = openDialog_.control(*dialog, IDCANCEL).centre();
            desktop().click(cancel.x, cancel.y);
        } else {
            desktop().key("Escape");
        }
        ASSERT_TRUE(waitForTheDialogToGo("Cancel leaves the dialog open"));
        expectBlank(main, "a cancelled Open shows something");
    }
    void aboutThenOpen(const ShownWindow& main, bool byMouse) {
        aboutAndContinue(main, byMouse);
        ASSERT_TRUE(open(main, novel, !byMouse));
        expectText(main, novel, 0);
    }

  private:
    // About shows the box over whatever the window shows, and Continue takes it away again.
    void aboutAndContinue(const ShownWindow& main, bool byMouse) {
        const auto box = chooseAbout(main, byMouse);
        ASSERT_TRUE(box);
        ASSERT_TRUE(pressContinue(*box, byMouse));
    }
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

const Scenario kScenarios[] = {
    {"About right after start, by the mouse", &RealWindowScenario::aboutRightAfterStart, true},
    {"About right after start, by the keys", &RealWindowScenario::aboutRightAfterStart, false},
    {"About after an Open, by the mouse", &RealWindowScenario::aboutAfterAnOpen, true},
    {"About after an Open, by the keys", &RealWindowScenario::aboutAfterAnOpen, false},
    {"Open twice, by the mouse", &RealWindowScenario::openTwice, true},
    {"Open twice, by the keys", &RealWindowScenario::openTwice, false},
    {"Open and Cancel, by the mouse", &RealWindowScenario::openAndCancel, true},
    {"Open and Escape, by the keys", &RealWindowScenario::openAndCancel, false},
    {"About then Open, by the mouse", &RealWindowScenario::aboutThenOpen, true},
    {"About then Open, by the keys", &RealWindowScenario::aboutThenOpen, false},
};

// Each scenario from a fresh start to a close request, ten times in a row: a fault that strikes
// one run in a few shows.
TEST_P(RealWindowScenario, EndsWithExitZeroEveryTime) {
    for (int run = 0; run < kRepeats; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " of " + std::to_string(kRepeats));
        start();
        const auto main = continuePastTheStartupBox();
        ASSERT_TRUE(main);
        (this->*GetParam().play)(*main, GetParam().byMouse);
        if (HasFatalFailure())
            return;
        closeAndExpectExitZero();
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RealWindowScenario, ::testing::ValuesIn(kScenarios),
                         testing_support::CaseNames(kScenarios, &Scenario::name));

// ---- The startup and About box ----------------------------------------------------------

struct BoxUse {
    const char* what;
    bool startupByMouse, aboutByMouse, continueByMouse;
};
void PrintTo(const BoxUse& use, std::ostream* out) {
    *out << use.what;
}

class RealWindowBox : public RealWindowTest, public ::testing::WithParamInterface<BoxUse> {};

// Escape keeps the box, at start and from About; only Continue takes it away.
TEST_P(RealWindowBox, StaysOnEscapeAndGoesOnContinue) {
    const BoxUse& use = GetParam();
    start();
    const auto startup = waitForTheBox();
    ASSERT_TRUE(startup) << "no startup box\n" << viewer().said();
    escapeKeepsTheBox(*startup);
    ASSERT_TRUE(pressContinue(*startup, use.startupByMouse));
    const auto main = desktop().findWindow("Vantrel", kPatience);
    ASSERT_TRUE(main) << "no main window after Continue\n" << viewer().said();
    expectBlank(*main, "the window shows something at start");

    const auto about = chooseAbout(*main, use.aboutByMouse);
    ASSERT_TRUE(about);
    escapeKeepsTheBox(*about);
    ASSERT_TRUE(pressContinue(*about, use.continueByMouse));
    expectBlank(*main, "the window shows something after About");
    closeAndExpectExitZero();
}

const BoxUse kBoxUses[] = {
    {"all by the keys", false, false, false},
    {"all by the mouse", true, true, true},
    {"the startup box by the mouse, About by the keys", true, false, false},
    {"About by the mouse, Continue by Enter", false, true, false},
    {"About by the keys, Continue by a click", false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Uses, RealWindowBox, ::testing::ValuesIn(kBoxUses),
                         testing_support::CaseNames(kBoxUses, &BoxUse::what));

// ---- Close by the keyboard, and a second file -------------------------------------------

// F10, Down, Down, Enter: the popup opens with Open lit although it is grayed while a file is
// open, Down lights Close, Enter chooses it. Another file opens after.
TEST_F(RealWindowTest, CloseByTheKeyboardThenASecondFile) {
    start();
    const auto main = continuePastTheStartupBox(true);
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, novel, true));
    expectText(*main, novel, 0);
    chooseFromFile(*main, 1, false);
    expectBlank(*main, "the text stays after Close");
    ASSERT_TRUE(open(*main, poem, false));
    expectText(*main, poem, 0);
    closeAndExpectExitZero();
}

// Close by the mouse leaves the pointer where Close was, and the popup that F10 Down opens next
// comes up under it: Open is lit all the same, and Enter chooses it.
TEST_F(RealWindowTest, CloseByTheMouseThenOpenByTheKeysUnderTheRestingPointer) {
    start();
    const auto main = continuePastTheStartupBox(false);
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, novel, false));
    expectText(*main, novel, 0);
    chooseFromFile(*main, 1, true);
    expectBlank(*main, "the text stays after Close");
    ASSERT_TRUE(open(*main, poem, false));
    expectText(*main, poem, 0);
    closeAndExpectExitZero();
}

// Alt+F4 closes what is in front: the lit menu bar, the File popup, the Open dialog, and only
// then the viewer. Each time the viewer shows it still runs by lighting File again.
TEST_F(RealWindowTest, AltF4ClosesTheMenuAndTheDialogBeforeTheViewer) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    const auto lightFile = [&] {
        desktop().key("F10");
        return fileLit(waitUntil([&](const Screenshot& shot) { return fileLit(shot, *main); }),
                       *main);
    };
    const auto unlit = [&](const Screenshot& shot) { return !fileLit(shot, *main); };

    ASSERT_TRUE(lightFile()) << "F10 does not light File";
    desktop().key("alt+F4");
    ASSERT_TRUE(unlit(waitUntil(unlit))) << "Alt+F4 leaves the menu bar lit";

    ASSERT_TRUE(lightFile()) << "the viewer has gone after Alt+F4 on the lit bar\n"
                             << viewer().howItEnded();
    desktop().key("Down");
    const auto file = popup(desktop().waitForWindows(
        [&](const auto& windows) { return popup(windows).has_value(); }, kPatience));
    ASSERT_TRUE(file) << "no File popup\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*file));
    desktop().key("alt+F4");
    waitForThePopupToGo();
    ASSERT_TRUE(unlit(waitUntil(unlit))) << "Alt+F4 leaves the menu bar lit";

    ASSERT_TRUE(chooseOpen(*main, false)) << viewer().howItEnded();
    desktop().key("alt+F4");
    ASSERT_TRUE(waitForTheDialogToGo("Alt+F4 leaves the Open dialog"));
    ASSERT_TRUE(hasKeyboard(*main));

    ASSERT_TRUE(lightFile()) << "the viewer has gone after Alt+F4 on the Open dialog\n"
                             << viewer().howItEnded();
    desktop().key("Escape");
    ASSERT_TRUE(unlit(waitUntil(unlit)));
    desktop().key("alt+F4");
    EXPECT_EQ(viewer().waitForExit(kPatience), std::optional<int>(0)) << viewer().howItEnded();
    EXPECT_EQ(viewer().said(), "");
}

TEST(RealWindow, WithoutADisplaySaysSoAndFails) {
    const std::string program = BUILT_PROGRAM("vantrel");
    const std::string said = x_display::output(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u VANTREL_BACKEND " + program + " 2>&1; echo exit=$?");
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("exit=1"), std::string::npos) << said;
}

} // namespace
