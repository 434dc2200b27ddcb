// A random user drives the whole program for thousands of actions: the menu by keys and by the
// mouse, the Open dialog with every kind of name, About, Close, the wheel, the scroll bar, sizes
// down to a few pixels, minimising, pasting. Each action is drawn by a seeded generator from
// what is on the screen at that moment; after each one the program must still run and what
// holds whatever a user does must still hold.
//
// VANTREL_WALK_SEED=n walks seed n alone; VANTREL_WALK_ACTIONS=n sets the walk's length.
#include "tests/shell/walk_actions.h"

#include "tests/support/crash_note.h"
#include "tests/support/scoped_home.h"
#include "tests/support/walk_checks.h"
#include "tests/support/walk_settings.h"
#include "tests/support/walk_tree.h"

#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using platform::NativeWindow;
using platform::NativeWindowKind;
using random_walk::BrokenInvariant;
using random_walk::CrashNote;
using random_walk::InsideTree;
using random_walk::MakeWalkTree;
using random_walk::Scene;

constexpr int kDefaultActions = 3000;
constexpr std::size_t kActionsReported = 20;
// Steps to get out of whatever the walk left open before the main window is closed.
constexpr int kMostWindDownSteps = 24;

// ---- The walk ----------------------------------------------------------------------------

class RandomUser : public random_walk::WalkActions, public ::testing::WithParamInterface<unsigned> {
  protected:
    RandomUser() : WalkActions(GetParam()) {}

    void SetUp() override {
        ProgramTest::SetUp();
        root_ = fs::canonical(dir.path());
        // The home drive and "~" lead back into the walk's own folder.
        ownHome_.emplace(root_.string());
        MakeWalkTree(dir);
        CrashNote::arm();
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << journal();
        CrashNote::disarm();
        ownHome_.reset();
        ProgramTest::TearDown();
    }

    // The first steps put the walk where it always starts, whatever an earlier walk in this
    // process left in the Open dialog's pattern: the startup box gone, "*.gb" listed in the
    // walk's folder, no file open.
    void startWalk() {
        then([this] { key(VK_RETURN); });
        then([this] { chooseOpen(); });
        then([this] {
            retype("*.gb");
            key(VK_RETURN);
        });
        then([this] { key(VK_ESCAPE); });
        then([this] { walkStep(); });
    }

    void walkStep() {
        if (const std::string broken = brokenInvariant(); !broken.empty()) {
            ADD_FAILURE() << "after action " << actionsDone_ << ": " << broken;
            faultFound_ = true;
            return windDown();
        }
        if (actionsDone_ == actionsWanted_)
            return windDown();
        act();
        then([this] { walkStep(); });
    }

    void act() {
        const Scene now = scene();
        comingHome_ = now == Scene::OpenDialog && !insideWalkTree(fs::current_path());
        // Only the dialog opens files: out of the walk's folder, it goes home first.
        const std::string what = comingHome_ ? goHome(openDialog()) : actIn(now);
        ++actionsDone_;
        remember(std::to_string(actionsDone_) + ": " + what);
    }

    bool insideWalkTree(const fs::path& path) const { return InsideTree(root_, path); }

    // ---- What holds whatever the user did ----

    std::string brokenInvariant() const {
        return BrokenInvariant(backend(), root_, comingHome_ && openDialog());
    }

    // ---- The end ----

    // Out of whatever is open, one thing a step, then the main window is closed.
    void windDown() {
        if (++windDownSteps_ > kMostWindDownSteps) {
            ADD_FAILURE() << "the walk could not get back to the main window to close it";
            return;
        }
        const NativeWindow main = backend().mainWindow();
        switch (scene()) {
        case Scene::ButtonHeld:
            backend().mouseUp(main, held_->x, held_->y);
            held_.reset();
            break;
        case Scene::Minimised:
            platform::RestoreWindow(backend(), mainWindow());
            break;
        case Scene::Box:
            clickItem(platform::WindowOfNative(topShown(NativeWindowKind::Dialog)), IDD_CONTINUE);
            break;
        case Scene::MenuPopup:
        case Scene::OpenDialog:
            key(VK_ESCAPE);
            break;
        case Scene::Main:
            // A menu bar selected from the keyboard shows no window; Escape leaves it.
            key(VK_ESCAPE);
            platform::RequestClose(backend(), mainWindow());
            closed_ = true;
            return;
        }
        then([this] { windDown(); });
    }

    void remember(std::string what) {
        lastActions_.push_back(std::move(what));
        if (lastActions_.size() > kActionsReported)
            lastActions_.pop_front();
        CrashNote::keep(journal());
    }
    std::string journal() const {
        std::string text = "random walk, seed " + std::to_string(GetParam()) +
                           " (VANTREL_WALK_SEED=" + std::to_string(GetParam()) +
                           " replays it), the last actions:\n";
        for (const auto& what : lastActions_)
            text += "  " + what + "\n";
        return text;
    }

    int actionsWanted_ = random_walk::ActionsPerWalk(kDefaultActions);
    int actionsDone_ = 0;
    int windDownSteps_ = 0;
    bool faultFound_ = false;
    bool closed_ = false;

  private:
    fs::path root_;
    std::optional<testing_support::ScopedHome> ownHome_;
    bool comingHome_ = false;
    std::deque<std::string> lastActions_;
};

TEST_P(RandomUser, WalksThroughEverythingAndTheProgramHoldsTogether) {
    startWalk();
    EXPECT_EQ(run(), 0);
    if (!faultFound_) {
        EXPECT_EQ(actionsDone_, actionsWanted_) << "the program ended before the walk did";
    }
    EXPECT_TRUE(closed_) << "the walk never got to close the main window";
    EXPECT_EQ(backend().stepsLeft(), 0u) << "steps of the script never ran";
    EXPECT_EQ(backend().closeRequests(), 0) << "the walk's close did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUser,
                         ::testing::ValuesIn(random_walk::SeedsToWalk({1, 2, 3, 4})),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

} // namespace
