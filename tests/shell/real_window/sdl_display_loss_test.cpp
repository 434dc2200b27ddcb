// The display lost under the viewer, as a remote display drops or a session ends: the test's own
// X server is killed while the viewer is in each state a user can leave it in, and in every one
// the viewer ends at once with exit code 1 and one line on stderr; never a crash, never a spin.
#include "tests/support/bar_on_screen.h"
#include "tests/support/case_names.h"
#include "tests/support/sparse_file.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::BarOnScreen;
using testing_support::kPatience;
using testing_support::RealWindowTest;
using testing_support::ShownWindow;
using x_display::Clock;
using x_display::Screenshot;

enum class State { StartupBox, Document, FilePopup, OpenDialog, ThumbDrag, IndexPass };

struct LostIn {
    const char* what;
    State state;
};
void PrintTo(const LostIn& lost, std::ostream* out) {
    *out << lost.what;
}

class RealWindowDisplayLoss : public RealWindowTest, public ::testing::WithParamInterface<LostIn> {
  protected:
    // The viewer started afresh and brought into the state; false, with the failure said, when
    // the state does not come about.
    bool reach(State state) {
        start();
        if (state == State::StartupBox)
            return waitForTheBox().has_value();
        const auto main = continuePastTheStartupBox();
        if (!main)
            return false;
        switch (state) {
        case State::StartupBox:
            break;
        case State::Document:
            if (open(*main, novel, false))
                expectText(*main, novel, 0);
            break;
        case State::FilePopup:
            return fileLeftOpen(*main);
        case State::OpenDialog:
            return chooseOpen(*main, false).has_value();
        case State::ThumbDrag:
            return thumbHeldAtTheEnd(*main);
        case State::IndexPass:
            return passUnderWay(*main);
        }
        return !HasFailure();
    }

    // File clicked, and its popup shown with the keyboard and left open.
    bool fileLeftOpen(const ShownWindow& main) {
        if (!hasKeyboard(main))
            return false;
        desktop().click(main.x + 10, main.y + platform::kMenuBarHeight / 2);
        const auto file = popup(desktop().waitForWindows(
            [&](const auto& windows) { return popup(windows).has_value(); }, kPatience));
        EXPECT_TRUE(file) << "no File popup\n" << viewer().said();
        return file && hasKeyboard(*file);
    }

    // The thumb pressed, pulled to the end of the bar and held there: the drag is under way.
    bool thumbHeldAtTheEnd(const ShownWindow& main) {
        if (!open(main, novel, true))
            return false;
        expectText(main, novel, 0);
        const BarOnScreen bar(testing_support::LayoutIn(main, novel.text), 0);
        const auto grip = bar.middleOf(bar.shape.thumbAt(bar.shape.thumbTop()));
        desktop().press(grip.x, grip.y);
        desktop().moveTo(grip.x, bar.top + bar.shape.height() - 1);
        const auto atTheEnd = [&](const Screenshot& shot) {
            return bar.raisedAt(shot, bar.shape.lastThumbTop());
        };
        const bool dragged = atTheEnd(waitUntil(atTheEnd));
        EXPECT_TRUE(dragged) << "the thumb does not follow the drag";
        return dragged;
    }

    // A book of the largest size the viewer reads opened, and its pass over the whole file seen
    // at work, on threads beside the loop's.
    bool passUnderWay(const ShownWindow& main) {
        testing_support::WriteSparseFile((folder() / "large.gb").string(),
                                         testing_support::kTwoGibibytesLessOne,
                                         {{0, novel.text.bytes()}});
        if (!chooseOpen(main, false))
            return false;
        desktop().type("large.gb");
        desktop().key("Return");
        const auto deadline = Clock::now() + kPatience;
        while (viewer().threads() <= 1 && viewer().alive() && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_GT(viewer().threads(), 1) << "no pass seen at work\n" << viewer().said();
        return viewer().threads() > 1;
    }
};

TEST_P(RealWindowDisplayLoss, EndsTheViewerAtOnceWithExitCodeOne) {
    ASSERT_TRUE(reach(GetParam().state));
    ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
    loseTheDisplay();
    EXPECT_EQ(viewer().waitForExit(kPatience), std::optional<int>(1))
        << viewer().howItEnded() << "\n"
        << viewer().said();
    EXPECT_EQ(viewer().said(), "vantrel: the display has gone\n");
}

const LostIn kStates[] = {
    {"the startup box shown", State::StartupBox},
    {"a document shown", State::Document},
    {"the File popup open", State::FilePopup},
    {"the Open dialog up", State::OpenDialog},
    {"the thumb dragged and held", State::ThumbDrag},
    {"the index pass running beside the loop", State::IndexPass},
};

INSTANTIATE_TEST_SUITE_P(States, RealWindowDisplayLoss, ::testing::ValuesIn(kStates),
                         testing_support::CaseNames(kStates, &LostIn::what));

} // namespace
