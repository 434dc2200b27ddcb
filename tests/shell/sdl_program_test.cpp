// The real program in a real window: the sdl backend on an X server of the test's own, driven
// with xdotool as a user would, and judged by screenshots. Every step waits for what the user
// would wait for (a window shown, the keyboard, a pixel), so the test holds on a busy machine.
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/metrics.h"
#include "tests/platform/x_display.h"
#include "tests/support/case_names.h"
#include "tests/support/dialog_on_screen.h"
#include "tests/support/painted_text.h"
#include "tests/support/real_viewer.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::DialogOnScreen;
using testing_support::RealDesktop;
using testing_support::RealViewer;
using testing_support::ShownWindow;
using x_display::Screenshot;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDD_CONTINUE = 101;
constexpr std::uint32_t kDialogFrameFill = 0x000080;
constexpr std::uint32_t kMenuHighlight = 0x000080;
constexpr int kRepeats = 20;
// What a user waits at most for one thing to happen: a sanitizer build on a machine whose every
// core is busy is slow, and a wait ends as soon as the thing is there.
constexpr auto kPatience = 20000ms;

// The file as the viewer lays it out for a client of that size: the same program state the
// running viewer has, built here from the same file.
std::vector<std::uint32_t> ExpectedText(const std::string& path, const std::string& text, int width,
                                        int height, int top) {
    std::strcpy(FileName, path.c_str());
    FileOpen = 1;
    nCharPerLine = std::min(width / xPixelPerChar, nMaxCharPerLine);
    nLinePerScreen = height / yPixelPerChar;
    SetLineTable();
    nTopLine = top;
    return testing_support::ExpectedClient(text, width, height);
}

std::vector<std::uint32_t> ExpectedBlank(int width, int height) {
    FileOpen = 0;
    return testing_support::ExpectedClient("", width, height);
}

// How many pixels of the screen's rectangle differ from `expected`.
int Differences(const Screenshot& shot, int left, int top, int width, int height,
                const std::vector<std::uint32_t>& expected) {
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong +=
                shot.at(left + x, top + y) != expected[static_cast<std::size_t>(y) * width + x];
    return wrong;
}

std::string Book(int lines, int seed) {
    std::string text;
    for (int n = 0; n < lines; ++n) {
        text += "Line " + std::to_string(n) + " \xB5\xDA\xD2\xBB\xD5\xC2";
        for (int k = 0; k < 20; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k + seed) % 70)) +
                    static_cast<char>(0xA1 + (n * 5 + k) % 94);
        text += "\r\n";
    }
    return text;
}

// A document the viewer is given: its name in the viewer's directory and its bytes.
struct Document {
    std::string name, path, text;
};

// One X server of the test's own, a directory with two documents, and the viewer started there as
// often as a test likes, with what its user does to it.
class RealWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = x_display::XServer::start();
        ASSERT_TRUE(server_) << "Xvfb did not start";
        desktop_ = std::make_unique<RealDesktop>(server_->display());
        ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
        LoadGlyphStore(kProgramInstance);
    }

    void start() {
        viewer_.reset();
        viewer_ = std::make_unique<RealViewer>(std::string(VANTREL_BINARY_DIR) + "/vantrel",
                                               server_->display(), dir_.path(), dir_.path());
    }
    RealDesktop& desktop() { return *desktop_; }
    RealViewer& viewer() { return *viewer_; }

    void click(int x, int y) {
        desktop().xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    void key(const std::string& keys) { desktop().xdotool("key " + keys); }

    // A window is there for the user once it has the keyboard: the mouse too waits for that,
    // since a press that comes with the focus may be taken for the focusing click.
    bool hasKeyboard(const ShownWindow& window) {
        const bool focused = desktop().waitForFocus(window.id, kPatience);
        EXPECT_TRUE(focused) << "window " << window.id << " \"" << window.title
                             << "\" never has the keyboard";
        return focused;
    }

    // The startup box comes first, alone; Continue, its default button, lets the main window
    // show.
    std::optional<ShownWindow> continuePastTheStartupBox() {
        const auto box = desktop().waitForWindows(
            [&](const auto& windows) { return aboutBox_.among(windows).has_value(); }, kPatience);
        if (!aboutBox_.among(box) || box.size() != 1) {
            ADD_FAILURE() << "the startup box is not shown alone\n" << viewer().said();
            return std::nullopt;
        }
        if (!pressContinue(*aboutBox_.among(box), false))
            return std::nullopt;
        const auto main = desktop().findWindow("Vantrel", kPatience);
        EXPECT_TRUE(main) << "no main window after Continue\n" << viewer().said();
        return main;
    }

    // The box is shown and painted, with its frame and picture; Continue by a key or a click
    // takes it away. False, with a failure said, when it does not.
    bool pressContinue(const ShownWindow& box, bool byMouse) {
        const Screenshot shown = desktop().waitForScreen(
            [&](const Screenshot& shot) {
                return shot.at(box.x + 2, box.y + 2) == kDialogFrameFill;
            },
            kPatience);
        EXPECT_EQ(shown.at(box.x + 2, box.y + 2), kDialogFrameFill) << "the box has no frame";
        if (!hasKeyboard(box))
            return false;
        if (byMouse) {
            const auto button = aboutBox_.control(box, IDD_CONTINUE).centre();
            click(button.x, button.y);
        } else {
            key("Return");
        }
        const auto after = desktop().waitForWindows(
            [&](const auto& windows) { return !aboutBox_.among(windows); }, kPatience);
        EXPECT_FALSE(aboutBox_.among(after)) << "the box stays after Continue\n" << viewer().said();
        return !aboutBox_.among(after);
    }

    // The menu's File popup under the bar: the shown window that is neither the main window nor
    // a dialog.
    std::optional<ShownWindow> popup(const std::vector<ShownWindow>& windows) const {
        for (const ShownWindow& window : windows)
            if (window.title != "Vantrel" && !openDialog_.isShownAs(window) &&
                !aboutBox_.isShownAs(window))
                return window;
        return std::nullopt;
    }

    // A line of the File popup (0 Open, 1 Close) by the mouse, or by the keyboard: F10 lights
    // File, Down opens it on its first line.
    void chooseFromFile(const ShownWindow& main, int line, bool byMouse) {
        ASSERT_TRUE(hasKeyboard(main));
        if (byMouse) {
            click(main.x + 10, main.y + platform::kMenuBarHeight / 2);
        } else {
            key("F10");
            desktop().waitForScreen(
                [&](const Screenshot& shot) {
                    return shot.at(main.x + 2, main.y + 2) == kMenuHighlight;
                },
                kPatience);
            key("Down");
        }
        const auto shown = desktop().waitForWindows(
            [&](const auto& windows) { return popup(windows).has_value(); }, kPatience);
        const auto file = popup(shown);
        ASSERT_TRUE(file) << "no File popup\n" << viewer().said();
        ASSERT_TRUE(hasKeyboard(*file));
        if (byMouse)
            click(file->x + 20, file->y + 10 + 18 * line);
        else
            key(line == 0 ? "Return" : "Down Return");
        desktop().waitForWindows([&](const auto& windows) { return !popup(windows); }, kPatience);
    }

    // About on the right of the bar, by the mouse or by F10, Right, Enter; the box it shows.
    std::optional<ShownWindow> chooseAbout(const ShownWindow& main, bool byMouse) {
        if (!hasKeyboard(main))
            return std::nullopt;
        if (byMouse) {
            click(main.x + main.width - 20, main.y + platform::kMenuBarHeight / 2);
        } else {
            key("F10");
            desktop().waitForScreen(
                [&](const Screenshot& shot) {
                    return shot.at(main.x + 2, main.y + 2) == kMenuHighlight;
                },
                kPatience);
            key("Right Return");
        }
        const auto box = aboutBox_.among(desktop().waitForWindows(
            [&](const auto& windows) { return aboutBox_.among(windows).has_value(); }, kPatience));
        EXPECT_TRUE(box) << "About shows no box\n" << viewer().said();
        return box;
    }

    // File, Open: the dialog, once it has the keyboard.
    std::optional<ShownWindow> chooseOpen(const ShownWindow& main, bool byMouse) {
        chooseFromFile(main, 0, byMouse);
        const auto dialog = openDialog_.among(desktop().waitForWindows(
            [&](const auto& windows) { return openDialog_.among(windows).has_value(); },
            kPatience));
        if (!dialog) {
            ADD_FAILURE() << "Open shows no dialog\n" << viewer().said();
            return std::nullopt;
        }
        if (!hasKeyboard(*dialog))
            return std::nullopt;
        return dialog;
    }

    // File, Open, the document's name typed and Enter; true once the dialog has gone.
    bool open(const ShownWindow& main, const Document& document, bool byMouse) {
        if (!chooseOpen(main, byMouse))
            return false;
        desktop().xdotool("type --delay 20 " + RealDesktop::quoted(document.name));
        key("Return");
        const auto after = desktop().waitForWindows(
            [&](const auto& windows) { return !openDialog_.among(windows); }, kPatience);
        EXPECT_FALSE(openDialog_.among(after)) << document.name << " does not open";
        return !openDialog_.among(after);
    }

    // The main window's client shows `expected` to the pixel, waited for.
    void expectClient(const ShownWindow& main, int width,
                      const std::vector<std::uint32_t>& expected, const std::string& what) {
        const int top = main.y + platform::kMenuBarHeight;
        const int height = main.height - platform::kMenuBarHeight;
        const Screenshot shown = desktop().waitForScreen(
            [&](const Screenshot& shot) {
                return Differences(shot, main.x, top, width, height, expected) == 0;
            },
            kPatience);
        EXPECT_EQ(Differences(shown, main.x, top, width, height, expected), 0) << what;
    }
    // The document from its first line, in a client narrowed by the scroll bar when the
    // document is longer than the window.
    void expectDocument(const ShownWindow& main, const Document& document) {
        const int height = main.height - platform::kMenuBarHeight;
        auto expected = ExpectedText(document.path, document.text, main.width, height, 0);
        int width = main.width;
        if (nTotalLine > nLinePerScreen) {
            width -= platform::kScrollBarWidth;
            expected = ExpectedText(document.path, document.text, width, height, 0);
        }
        expectClient(main, width, expected, document.name + " is not shown");
    }
    // No text; the scroll bar, if the last document left one, is not judged.
    void expectBlank(const ShownWindow& main, const std::string& what) {
        const int width = main.width - platform::kScrollBarWidth;
        expectClient(main, width, ExpectedBlank(width, main.height - platform::kMenuBarHeight),
                     what);
    }

    // A close request, as the window manager's close button makes it, ends the viewer with 0.
    void closeAndExpectExitZero() {
        ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
        ASSERT_TRUE(desktop().askToClose("Vantrel"));
        EXPECT_EQ(viewer().waitForExit(kPatience), std::optional<int>(0))
            << viewer().howItEnded() << "\n"
            << viewer().said();
    }

    Document write(const std::string& name, const std::string& text) {
        return {name, dir_.write(name, text), text};
    }

    const DialogOnScreen openDialog_ = DialogOnScreen::of("OPEN");
    const DialogOnScreen aboutBox_ = DialogOnScreen::of("InitMsgBox");

  private:
    std::unique_ptr<x_display::XServer> server_;
    std::unique_ptr<RealDesktop> desktop_;
    testing_support::TempDir dir_;
    std::unique_ptr<RealViewer> viewer_;
};

TEST_F(RealWindowTest, AUserStartsOpensReadsScrollsAndQuits) {
    const Document novel = write("novel.gb", Book(60, 0));
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);

    // The menu bar, and the File popup under it.
    const int bar = platform::kMenuBarHeight;
    click(main->x + 10, main->y + bar / 2);
    const Screenshot menu = desktop().waitForScreen(
        [&](const Screenshot& shot) {
            return shot.at(main->x + 2, main->y + 2) == kMenuHighlight &&
                   shot.at(main->x, main->y + bar + 8) == 0x000000;
        },
        kPatience);
    ASSERT_EQ(menu.at(main->x + 2, main->y + 2), kMenuHighlight) << "File is not highlighted";
    EXPECT_EQ(menu.at(main->x + main->width / 2, main->y + 2), 0xFFFFFFu) << "the bar is white";
    EXPECT_EQ(menu.at(main->x, main->y + bar + 8), 0x000000u) << "no popup frame under File";
    EXPECT_EQ(menu.at(main->x + 12, main->y + bar + 1), 0xFFFFFFu) << "no popup under File";
    key("Escape Escape");
    desktop().waitForWindows([&](const auto& windows) { return !popup(windows); }, kPatience);

    // Open, the name typed, Enter: the text, to the pixel, in a client narrowed by the scroll
    // bar.
    ASSERT_TRUE(open(*main, novel, true));
    const int width = main->width - platform::kScrollBarWidth, height = main->height - bar;
    expectDocument(*main, novel);

    // Two notches of the wheel: six lines down.
    desktop().xdotool("mousemove " + std::to_string(main->x + 100) + " " +
                      std::to_string(main->y + 100) + " click 5 click 5");
    expectClient(*main, width, ExpectedText(novel.path, novel.text, width, height, 6),
                 "two notches do not scroll six lines");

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
    expectDocument(*narrow, novel);

    // File, Close: the text goes, the window stays white.
    chooseFromFile(*narrow, 1, true);
    expectBlank(*narrow, "the text stays after Close");

    closeAndExpectExitZero();
}

class RealWindowScenario;

// What a user does between the start and the close request, and what he sees on the way.
struct Scenario {
    const char* name;
    void (RealWindowScenario::*play)(const ShownWindow& main, bool byMouse);
};
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class RealWindowScenario : public RealWindowTest, public ::testing::WithParamInterface<Scenario> {
  public:
    void aboutRightAfterStart(const ShownWindow& main, bool byMouse) {
        aboutAndContinue(main, byMouse);
        expectBlank(main, "the window shows something after About");
    }
    void aboutAfterAnOpen(const ShownWindow& main, bool byMouse) {
        ASSERT_TRUE(open(main, novel_, byMouse));
        expectDocument(main, novel_);
        aboutAndContinue(main, !byMouse);
        expectDocument(main, novel_);
    }
    void openTwice(const ShownWindow& main, bool byMouse) {
        ASSERT_TRUE(open(main, novel_, byMouse));
        expectDocument(main, novel_);
        chooseFromFile(main, 1, !byMouse);
        expectBlank(main, "the text stays after Close");
        ASSERT_TRUE(open(main, poem_, !byMouse));
        expectDocument(main, poem_);
    }
    void openAndCancel(const ShownWindow& main, bool byMouse) {
        const auto dialog = chooseOpen(main, byMouse);
        ASSERT_TRUE(dialog);
        if (byMouse) {
            const auto cancel = openDialog_.control(*dialog, IDCANCEL).centre();
            click(cancel.x, cancel.y);
        } else {
            key("Escape");
        }
        const auto after = desktop().waitForWindows(
            [&](const auto& windows) { return !openDialog_.among(windows); }, kPatience);
        ASSERT_FALSE(openDialog_.among(after)) << "Cancel leaves the dialog open";
        expectBlank(main, "a cancelled Open shows something");
    }
    void aboutThenOpen(const ShownWindow& main, bool byMouse) {
        aboutAndContinue(main, byMouse);
        ASSERT_TRUE(open(main, novel_, !byMouse));
        expectDocument(main, novel_);
    }

  protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        novel_ = write("novel.gb", Book(60, 0));
        poem_ = write("poem.gb", Book(12, 31));
    }

  private:
    // About shows the box over whatever the window shows, and Continue takes it away again.
    void aboutAndContinue(const ShownWindow& main, bool byMouse) {
        const auto box = chooseAbout(main, byMouse);
        ASSERT_TRUE(box);
        ASSERT_TRUE(pressContinue(*box, byMouse));
    }

    Document novel_, poem_;
};

const Scenario kScenarios[] = {
    {"About right after start", &RealWindowScenario::aboutRightAfterStart},
    {"About after an Open", &RealWindowScenario::aboutAfterAnOpen},
    {"Open twice", &RealWindowScenario::openTwice},
    {"Open and Cancel", &RealWindowScenario::openAndCancel},
    {"About then Open", &RealWindowScenario::aboutThenOpen},
};

// Each scenario from a fresh start to a close request, twenty times in a row, by the mouse and by
// the keys in turn: a fault that strikes one run in a few shows.
TEST_P(RealWindowScenario, EndsWithExitZeroEveryTime) {
    for (int run = 0; run < kRepeats; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " of " + std::to_string(kRepeats));
        start();
        const auto main = continuePastTheStartupBox();
        ASSERT_TRUE(main);
        (this->*GetParam().play)(*main, run % 2 == 0);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
        // Only the main window is left for the close request.
        const auto shown = desktop().waitForWindows(
            [](const auto& windows) { return windows.size() == 1; }, kPatience);
        ASSERT_EQ(shown.size(), 1u) << "more than the main window is shown";
        closeAndExpectExitZero();
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RealWindowScenario, ::testing::ValuesIn(kScenarios),
                         testing_support::CaseNames(kScenarios, &Scenario::name));

TEST(RealWindow, WithoutADisplaySaysSoAndFails) {
    const std::string program = std::string(VANTREL_BINARY_DIR) + "/vantrel";
    const std::string said = x_display::output(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u VANTREL_BACKEND " + program + " 2>&1; echo exit=$?");
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("exit=1"), std::string::npos) << said;
}

} // namespace
