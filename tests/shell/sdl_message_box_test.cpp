// The message box in a real window: a text the book does not hold, looked for with Ctrl+F,
// brings up a box over the main window with a caption bar and the keyboard; Enter takes it away
// and gives the keyboard back to the main window, which still shows the book where it was.
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::RealWindowTest;
using testing_support::ShownWindow;
using x_display::Screenshot;

constexpr std::uint32_t kNavy = 0x000080;

class RealWindowMessageBox : public RealWindowTest {
  protected:
    // The one shown window besides the main window.
    std::optional<ShownWindow> other(const ShownWindow& main) {
        const auto windows = desktop().waitForWindows(
            [&](const auto& shown) { return shown.size() == 2; }, testing_support::kPatience);
        for (const ShownWindow& window : windows)
            if (window.id != main.id && windows.size() == 2)
                return window;
        return std::nullopt;
    }
    // Inside the thick frame, left of the caption's text, the bar is navy; the Find dialog,
    // with a one-pixel border, is white there.
    static bool captionBar(const Screenshot& shot, const ShownWindow& window) {
        return shot.at(window.x + 8, window.y + 10) == kNavy;
    }
};

TEST_F(RealWindowMessageBox, CannotFindShowsABoxThatEnterTakesAway) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, novel, true));
    desktop().key("ctrl+f");
    const auto dialog = other(*main);
    ASSERT_TRUE(dialog) << "no Find dialog\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*dialog));
    desktop().type("zzqq");
    desktop().key("Return");
    std::optional<ShownWindow> box;
    waitUntil([&](const Screenshot& shot) {
        box = other(*main);
        return box && captionBar(shot, *box);
    });
    ASSERT_TRUE(box) << "no message box\n" << viewer().said();
    EXPECT_TRUE(captionBar(desktop().screenshot(), *box)) << "no caption bar";
    ASSERT_TRUE(hasKeyboard(*box));
    desktop().key("Return");
    const auto after = desktop().waitForWindows(
        [&](const auto& shown) { return shown.size() == 1; }, testing_support::kPatience);
    EXPECT_EQ(after.size(), 1u) << "the box stays after Enter";
    EXPECT_TRUE(hasKeyboard(*main));
    expectText(*main, novel, 0);
    closeAndExpectExitZero();
}

} // namespace
