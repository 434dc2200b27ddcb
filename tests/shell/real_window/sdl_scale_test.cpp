// The viewer in a real window on a HiDPI desktop: at scale 2 the screen shows the very picture
// of scale 1, each pixel as a block of two by two. The same steps are taken at both scales by
// the keyboard alone (startup box, File, Open, a document's name), with the main window given
// the same size in the layer's pixels, so that both runs reach the same state. A scale too
// large for the screen is lowered until the startup box fits on it whole.
#include "glyphs/glyphstore.h"
#include "platform/nonclient/menu_painting.h"
#include "platform/resources/resources.h"
#include "shell/resource.h"
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/x11/real_viewer.h"

#include <cstdio>
#include <cstdlib>

namespace {

using testing_support::kPatience;
using testing_support::RealDesktop;
using testing_support::RealViewer;
using x_display::Screenshot;
using x_display::ShownWindow;

// The main window's content, in the layer's pixels.
constexpr int kMainWidth = 400, kMainHeight = 320;
// The X server's screen, as it starts unless asked for another.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

program_testing::KnownText Poem() {
    program_testing::KnownText poem;
    for (int n = 0; n < 14; ++n) {
        program_testing::Characters line = program_testing::Letters(std::to_string(n) + " ");
        for (int k = 0; k < (n * 29 + 5) % 70; ++k)
            line.push_back(program_testing::Hanzi(3000 + n * 70 + k));
        poem.line(line);
    }
    return poem;
}

// A window's content as the screen shows it.
struct Seen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Seen of(const Screenshot& shot, const ShownWindow& window) {
        Seen seen{window.width, window.height, {}};
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x)
                seen.pixels.push_back(shot.at(window.x + x, window.y + y));
        return seen;
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Empty when `large` is `small` with each pixel doubled; otherwise the first pixel that is not.
std::string DifferenceFromDoubled(const Seen& large, const Seen& small) {
    if (large.width != small.width * 2 || large.height != small.height * 2)
        return std::to_string(large.width) + " x " + std::to_string(large.height) +
               " is not twice " + std::to_string(small.width) + " x " +
               std::to_string(small.height);
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            if (large.at(x, y) != small.at(x / 2, y / 2)) {
                char message[120];
                std::snprintf(message, sizeof message, "at %d, %d: %06X instead of %06X", x, y,
                              large.at(x, y), small.at(x / 2, y / 2));
                return message;
            }
    return "";
}

// What the user saw on the way: the startup box, where the File popup and the Open dialog stood
// and the main window, which shows the document once it is there.
struct Views {
    Seen box;
    std::optional<ShownWindow> popup, dialog, mainWindow;
};

// Empty when `large` stands at twice the place of `small`, at twice its size.
std::string DifferenceFromDoubled(const ShownWindow& large, const ShownWindow& small) {
    const auto place = [](const ShownWindow& w) {
        return std::to_string(w.x) + ", " + std::to_string(w.y) + ", " + std::to_string(w.width) +
               " x " + std::to_string(w.height);
    };
    if (large.x == small.x * 2 && large.y == small.y * 2 && large.width == small.width * 2 &&
        large.height == small.height * 2)
        return "";
    return place(large) + " is not twice " + place(small);
}

class SdlScaleTest : public testing::Test {
  protected:
    void SetUp() override {
        server_ = x_display::XServer::start();
        ASSERT_TRUE(server_) << "Xvfb did not start";
        desktop_ = std::make_unique<RealDesktop>(server_->display());
        ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
        LoadGlyphStore(kProgramInstance);
        dir_.write("poem.gb", poem_.bytes());
    }

    // The viewer at that scale, its startup box passed with Enter and poem.gb opened by F10,
    // Down, Enter, the name and Enter, waiting at each step for what a user would wait for. The
    // main window is made kMainWidth x kMainHeight of the layer's pixels at `sizedFor`, the
    // scale itself unless said.
    Views openThePoemAt(int scale, int sizedFor = 0) {
        if (sizedFor == 0)
            sizedFor = scale;
        Views views;
        ::setenv("VANTREL_SCALE", std::to_string(scale).c_str(), 1);
        viewer_ = std::make_unique<RealViewer>(BUILT_PROGRAM("vantrel"), server_->display(),
                                               dir_.path(), dir_.path());
        ::unsetenv("VANTREL_SCALE");

        const auto box = only([](const ShownWindow& window) { return window.title != "Vantrel"; },
                              "startup box");
        if (!box || !focused(*box))
            return views;
        views.box = Seen::of(desktop_->waitForStillScreen(still_, kPatience), *box);
        desktop_->key("Return");
        auto main = only([](const ShownWindow& window) { return window.title == "Vantrel"; },
                         "main window");
        if (!main)
            return views;
        const std::string id = std::to_string(main->id);
        desktop_->xdotool("windowmove " + id + " 0 0 windowsize " + id + " " +
                          std::to_string(kMainWidth * sizedFor) + " " +
                          std::to_string(kMainHeight * sizedFor));
        main = only(
            [&](const ShownWindow& window) {
                return window.title == "Vantrel" && window.x == 0 && window.y == 0 &&
                       window.width == kMainWidth * sizedFor &&
                       window.height == kMainHeight * sizedFor;
            },
            "main window moved and resized");
        if (!main || !focused(*main))
            return views;

        // File lit, then its popup with Open lit: their highlight two layer pixels in.
        const auto lit = [&](const ShownWindow& window) {
            return [&window, scale](const Screenshot& shot) {
                return shot.at(window.x + 2 * scale, window.y + 2 * scale) ==
                       platform::kMenuHighlight;
            };
        };
        desktop_->key("F10");
        EXPECT_TRUE(lit(*main)(desktop_->waitForScreen(lit(*main), kPatience))) << "File unlit";
        desktop_->key("Down");
        const auto popup = another(*main, "File popup");
        if (!popup || !focused(*popup))
            return views;
        views.popup = popup;
        EXPECT_TRUE(lit(*popup)(desktop_->waitForScreen(lit(*popup), kPatience))) << "Open unlit";
        desktop_->key("Return");
        const auto dialog = another(*main, "Open dialog");
        if (!dialog || !focused(*dialog))
            return views;
        views.dialog = dialog;
        desktop_->type("poem.gb");
        desktop_->key("Return");
        if (!only([](const ShownWindow& window) { return window.title == "Vantrel"; },
                  "main window alone after Open"))
            return views;
        views.mainWindow = main;
        return views;
    }

    // The one window shown, once it is the one wanted.
    std::optional<ShownWindow> only(const std::function<bool(const ShownWindow&)>& wanted,
                                    const std::string& what) {
        const auto shown = desktop_->waitForWindows(
            [&](const auto& windows) { return windows.size() == 1 && wanted(windows.front()); },
            kPatience);
        if (shown.size() == 1 && wanted(shown.front()))
            return shown.front();
        ADD_FAILURE() << "no " << what << " alone on the screen\n" << viewer_->said();
        return std::nullopt;
    }

    // The one window shown beside the main window.
    std::optional<ShownWindow> another(const ShownWindow& main, const std::string& what) {
        const auto shown = desktop_->waitForWindows(
            [&](const auto& windows) { return windows.size() == 2; }, kPatience);
        for (const ShownWindow& window : shown)
            if (shown.size() == 2 && window.id != main.id)
                return window;
        ADD_FAILURE() << "no " << what << "\n" << viewer_->said();
        return std::nullopt;
    }

    bool focused(const ShownWindow& window) {
        const bool has = desktop_->waitForFocus(window.id, kPatience);
        EXPECT_TRUE(has) << window.title << " never has the keyboard";
        return has;
    }

    const program_testing::KnownText poem_ = Poem();
    const std::chrono::milliseconds still_{300};
    std::unique_ptr<x_display::XServer> server_;
    std::unique_ptr<RealDesktop> desktop_;
    testing_support::TempDir dir_;
    std::unique_ptr<RealViewer> viewer_;
};

TEST_F(SdlScaleTest, AtScaleTwoTheScreenShowsTheSamePictureWithEveryPixelDoubled) {
    const Views one = openThePoemAt(1);
    ASSERT_TRUE(one.mainWindow);
    // At scale 1 the client shows the poem as the design lays it out, so that the picture
    // compared with is the right one, not only the same one twice.
    const auto layout = testing_support::LayoutIn(*one.mainWindow, poem_);
    const auto painted = testing_support::Painted(poem_, layout, 0);
    const Screenshot shown = desktop_->waitForScreen(
        [&](const Screenshot& shot) { return testing_support::Shows(shot, layout, painted); },
        kPatience);
    ASSERT_EQ(testing_support::DifferenceOnScreen(shown, layout, painted), "");
    const Seen mainAtOne =
        Seen::of(desktop_->waitForStillScreen(still_, kPatience), *one.mainWindow);
    viewer_.reset();

    const Views two = openThePoemAt(2);
    EXPECT_EQ(DifferenceFromDoubled(two.box, one.box), "") << "the startup box";
    ASSERT_TRUE(one.popup && one.dialog && two.popup && two.dialog);
    // With the main window in the corner of the screen at both scales, the popup and the dialog
    // stand where the layer put them, in screen pixels.
    EXPECT_EQ(DifferenceFromDoubled(*two.popup, *one.popup), "") << "the File popup";
    EXPECT_EQ(DifferenceFromDoubled(*two.dialog, *one.dialog), "") << "the Open dialog";
    ASSERT_TRUE(two.mainWindow);
    const Screenshot doubled = desktop_->waitForScreen(
        [&](const Screenshot& shot) {
            return DifferenceFromDoubled(Seen::of(shot, *two.mainWindow), mainAtOne).empty();
        },
        kPatience);
    EXPECT_EQ(DifferenceFromDoubled(Seen::of(doubled, *two.mainWindow), mainAtOne), "")
        << "the main window with the poem open";
    EXPECT_TRUE(viewer_->alive()) << viewer_->howItEnded() << "\n" << viewer_->said();
}

// Ctrl+= while the viewer runs gives the picture the viewer started at scale 2 shows, in a window
// of the same size on the screen; F11 gives it the whole screen, and F11 again its place back.
TEST_F(SdlScaleTest, CtrlEqualsShowsThePictureOfScaleTwoAndF11TheWholeScreen) {
    const Views two = openThePoemAt(2);
    ASSERT_TRUE(two.mainWindow);
    const Seen mainAtTwo =
        Seen::of(desktop_->waitForStillScreen(still_, kPatience), *two.mainWindow);
    viewer_.reset();

    const Views one = openThePoemAt(1, 2);
    ASSERT_TRUE(one.mainWindow);
    // The keyboard comes back to the main window once the Open dialog has gone.
    ASSERT_TRUE(focused(*one.mainWindow));
    desktop_->key("ctrl+equal");
    const Screenshot larger = desktop_->waitForScreen(
        [&](const Screenshot& shot) {
            return Seen::of(shot, *one.mainWindow).pixels == mainAtTwo.pixels;
        },
        kPatience);
    EXPECT_TRUE(Seen::of(larger, *one.mainWindow).pixels == mainAtTwo.pixels)
        << "Ctrl+= does not show the picture of scale 2";

    const auto sized = [&](int width, int height) {
        return desktop_->waitForWindows(
            [&](const auto& windows) {
                return windows.size() == 1 && windows.front().width == width &&
                       windows.front().height == height;
            },
            kPatience);
    };
    desktop_->key("F11");
    const auto whole = sized(kScreenWidth, kScreenHeight);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole.front().x, 0);
    EXPECT_EQ(whole.front().y, 0);
    desktop_->key("F11");
    const auto back = sized(one.mainWindow->width, one.mainWindow->height);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front().x, one.mainWindow->x);
    EXPECT_EQ(back.front().y, one.mainWindow->y);
    EXPECT_TRUE(viewer_->alive()) << viewer_->howItEnded() << "\n" << viewer_->said();
}

// ---- A scale the screen cannot take -------------------------------------------------------

struct ScreenCase {
    int width, height; // the screen's
    int asked, used;   // VANTREL_SCALE, and the scale the viewer shows its windows at

    std::string what() const {
        return "scale " + std::to_string(asked) + " on " + std::to_string(width) + " x " +
               std::to_string(height);
    }
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.what() << " shows scale " << c.used;
}

class ScaleForTheScreen : public testing::TestWithParam<ScreenCase> {};

// The startup box comes at the scale used, whole on the screen, and its Continue takes a click
// where that scale puts it. A scale lowered is said on stderr, in one line; one kept, not at all.
TEST_P(ScaleForTheScreen, LeavesTheStartupBoxWholeOnTheScreen) {
    const ScreenCase& c = GetParam();
    const auto server = x_display::XServer::start(c.width, c.height);
    ASSERT_TRUE(server) << "Xvfb did not start";
    RealDesktop desktop(server->display());
    ASSERT_TRUE(desktop.connected()) << "cannot reach " << server->display();
    const testing_support::TempDir dir;
    ::setenv("VANTREL_SCALE", std::to_string(c.asked).c_str(), 1);
    RealViewer viewer(BUILT_PROGRAM("vantrel"), server->display(), dir.path(), dir.path());
    ::unsetenv("VANTREL_SCALE");

    const auto shape = testing_support::DialogOnScreen::of("InitMsgBox");
    const auto shown =
        desktop.waitForWindows([](const auto& windows) { return windows.size() == 1; }, kPatience);
    ASSERT_EQ(shown.size(), 1u) << "no startup box alone\n" << viewer.said();
    const ShownWindow box = shown.front();
    EXPECT_EQ(box.width, shape.width() * c.used);
    EXPECT_EQ(box.height, shape.height() * c.used);
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= c.width &&
                box.y + box.height <= c.height)
        << "the box stands at " << box.x << ", " << box.y;

    const auto button =
        shape.control(ShownWindow{0, "", 0, 0, shape.width(), shape.height()}, IDD_CONTINUE);
    ASSERT_TRUE(desktop.waitForFocus(box.id, kPatience)) << "the box never has the keyboard";
    desktop.click(box.x + (button.x + button.width / 2) * c.used,
                  box.y + (button.y + button.height / 2) * c.used);
    const auto main = desktop.findWindow("Vantrel", kPatience);
    ASSERT_TRUE(main) << "Continue did not take the click\n" << viewer.said();
    EXPECT_EQ(viewer.said(), c.asked == c.used ? ""
                                               : "vantrel: scale " + std::to_string(c.asked) +
                                                     " does not fit the screen; using " +
                                                     std::to_string(c.used) + "\n");
    ASSERT_TRUE(desktop.askToClose("Vantrel"));
    EXPECT_EQ(viewer.waitForExit(kPatience), std::optional<int>(0)) << viewer.howItEnded();
}

const ScreenCase kScreens[] = {
    {1280, 1024, 8, 4}, {1280, 1024, 4, 4}, {1024, 768, 4, 3},
    {1024, 768, 3, 3},  {640, 480, 2, 2},   {639, 480, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScaleForTheScreen, ::testing::ValuesIn(kScreens),
                         testing_support::CaseNames(kScreens, &ScreenCase::what));

} // namespace
