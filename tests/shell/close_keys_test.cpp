// Alt+F4 in the whole program. It ends the program only when pressed on the main window with
// nothing over it. On the menu, lit or with its popup open, it closes the menu; on a dialog it
// acts on the dialog, as a Cancel that the dialog may refuse; held down, it closes one window,
// not the main window that comes to the front after it. Each case then shows that Alt+F4 on the
// main window alone still ends the program, with exit code 0.
#include "tests/shell/program_fixture.h"

#include "platform/nonclient/nonclient.h"
#include "tests/support/case_names.h"
#include "tests/support/walk_scene.h"

#include <functional>
#include <ostream>

namespace {

using platform::ModAlt;
using platform::NativeWindowKind;

class CloseKeys : public program_testing::ProgramTest {
  public:
    // How the keyboard reports Alt+F4: Alt and F4 down, F4 repeating while held, both let go.
    enum class AltReported {
        Once,
        // Pressed while another window had the keyboard: held, never reported pressed.
        Never,
        // Reported again, held, once the program has taken the F4, as the keyboard comes back
        // to the main window (SDL does so when the window that had it goes), then let go.
        Twice,
        // Let go where the program never hears of it.
        NeverLetGo,
    };
    void altF4(int repeats, AltReported alt) {
        if (alt != AltReported::Never)
            backend().keyDown(VK_MENU, ModAlt);
        backend().keyDown(VK_F4, ModAlt);
        for (int n = 0; n < repeats; ++n)
            backend().keyDown(VK_F4, ModAlt, true);
        backend().keyUp(VK_F4, ModAlt);
        if (alt != AltReported::Twice && alt != AltReported::NeverLetGo)
            backend().keyUp(VK_MENU);
    }
    void altReportedAgain() {
        backend().keyDown(VK_MENU, ModAlt, true);
        backend().keyUp(VK_MENU);
    }

    bool shown(NativeWindowKind kind) const { return random_walk::TopShown(backend(), kind) != 0; }
    bool menuActive() const { return platform::KeyboardHolder() != nullptr; }
    bool openDialogUp() const { return GetDlgItem(activeWindow(), IDD_FLIST) != HWND{}; }
    bool boxUp() const { return GetDlgItem(activeWindow(), IDD_CONTINUE) != HWND{}; }
    bool mainShown() const { return IsWindowVisible(mainWindow()) != FALSE; }
    bool mainAlone() const {
        return mainShown() && activeWindow() == mainWindow() && !shown(NativeWindowKind::Popup) &&
               !shown(NativeWindowKind::Dialog) && !menuActive();
    }

    using ProgramTest::chooseAbout;
    using ProgramTest::chooseOpen;
    using ProgramTest::clickFileMenu;
    using ProgramTest::key;
};

// Where the user is when pressing Alt+F4, and what is left afterwards.
struct Place {
    const char* what;
    std::function<void(CloseKeys&)> reach; // nothing: the startup box, there from the start
    std::function<bool(const CloseKeys&)> isThere;
    std::function<bool(const CloseKeys&)> afterwards;
    std::function<void(CloseKeys&)> backToMain; // what is still up, taken away
    int repeats = 0;
    CloseKeys::AltReported alt = CloseKeys::AltReported::Once;
};

void PrintTo(const Place& place, std::ostream* os) {
    *os << place.what;
}

class AltF4Elsewhere : public CloseKeys, public ::testing::WithParamInterface<Place> {};

TEST_P(AltF4Elsewhere, ActsThereAndLeavesTheProgramRunning) {
    const Place& place = GetParam();
    if (place.reach) {
        then([this] { key(VK_RETURN); });
        then([this, &place] { place.reach(*this); });
    }
    then([this, &place] {
        ASSERT_TRUE(place.isThere(*this)) << "not at " << place.what;
        altF4(place.repeats, place.alt);
    });
    if (place.alt == AltReported::Twice)
        then([this] { altReportedAgain(); });
    then([this, &place] {
        EXPECT_TRUE(place.afterwards(*this)) << "Alt+F4 on " << place.what;
        if (place.backToMain)
            place.backToMain(*this);
    });
    then([this] {
        ASSERT_TRUE(mainAlone());
        altF4(0, AltReported::Once);
    });
    EXPECT_EQ(run(), 0);
}

const auto kMenuClosed = [](const CloseKeys& t) { return t.mainAlone(); };

const Place kPlaces[] = {
    {"the menu bar lit by F10", [](CloseKeys& t) { t.key(VK_F10); },
     [](const CloseKeys& t) { return t.menuActive() && !t.shown(NativeWindowKind::Popup); },
     kMenuClosed, nullptr},
    {"the menu bar lit by Alt", [](CloseKeys& t) { t.key(VK_MENU, ModAlt); },
     [](const CloseKeys& t) { return t.menuActive() && !t.shown(NativeWindowKind::Popup); },
     kMenuClosed, nullptr},
    {"the File popup opened by the keyboard",
     [](CloseKeys& t) {
         t.key(VK_F10);
         t.key(VK_DOWN);
     },
     [](const CloseKeys& t) { return t.shown(NativeWindowKind::Popup); }, kMenuClosed, nullptr},
    {"the File popup, with an Alt pressed before it opened",
     [](CloseKeys& t) {
         t.key(VK_F10);
         t.key(VK_DOWN);
     },
     [](const CloseKeys& t) { return t.shown(NativeWindowKind::Popup); }, kMenuClosed, nullptr, 0,
     CloseKeys::AltReported::Never},
    {"the File popup, its Alt reported again as it goes",
     [](CloseKeys& t) {
         t.key(VK_F10);
         t.key(VK_DOWN);
     },
     [](const CloseKeys& t) { return t.shown(NativeWindowKind::Popup); }, kMenuClosed, nullptr, 0,
     CloseKeys::AltReported::Twice},
    {"the File popup opened by the mouse", [](CloseKeys& t) { t.clickFileMenu(); },
     [](const CloseKeys& t) { return t.shown(NativeWindowKind::Popup); }, kMenuClosed, nullptr},
    {"the Open dialog", [](CloseKeys& t) { t.chooseOpen(); },
     [](const CloseKeys& t) { return t.openDialogUp(); },
     [](const CloseKeys& t) { return t.mainAlone() && FileOpen == 0; }, nullptr},
    {"the Open dialog, its Alt reported again as it goes", [](CloseKeys& t) { t.chooseOpen(); },
     [](const CloseKeys& t) { return t.openDialogUp(); },
     [](const CloseKeys& t) { return t.mainAlone() && FileOpen == 0; }, nullptr, 0,
     CloseKeys::AltReported::Twice},
    {"the Open dialog, its Alt let go unheard", [](CloseKeys& t) { t.chooseOpen(); },
     [](const CloseKeys& t) { return t.openDialogUp(); },
     [](const CloseKeys& t) { return t.mainAlone() && FileOpen == 0; }, nullptr, 0,
     CloseKeys::AltReported::NeverLetGo},
    {"the Open dialog, held down", [](CloseKeys& t) { t.chooseOpen(); },
     [](const CloseKeys& t) { return t.openDialogUp(); },
     [](const CloseKeys& t) { return t.mainAlone() && FileOpen == 0; }, nullptr, 3},
    {"the About box", [](CloseKeys& t) { t.chooseAbout(); },
     [](const CloseKeys& t) { return t.boxUp() && t.mainShown(); },
     [](const CloseKeys& t) { return t.boxUp(); }, [](CloseKeys& t) { t.key(VK_RETURN); }},
    {"the About box, held down", [](CloseKeys& t) { t.chooseAbout(); },
     [](const CloseKeys& t) { return t.boxUp() && t.mainShown(); },
     [](const CloseKeys& t) { return t.boxUp(); }, [](CloseKeys& t) { t.key(VK_RETURN); }, 3},
    {"the startup box", nullptr, [](const CloseKeys& t) { return t.boxUp() && !t.mainShown(); },
     [](const CloseKeys& t) { return t.boxUp(); }, [](CloseKeys& t) { t.key(VK_RETURN); }},
};

INSTANTIATE_TEST_SUITE_P(Places, AltF4Elsewhere, ::testing::ValuesIn(kPlaces),
                         testing_support::CaseNames(kPlaces, &Place::what));

} // namespace
