// A Find asked for while a book's index pass still runs waits for the pass to end; Escape, Close,
// a new Open, a drop, a Reload or a Read As in that wait stops it, so that when the pass (or the
// next book's) ends the search that was stopped never runs: nothing marked, the view where it was.
// The pass is held at a gate until the stop has been handled, and the stop comes as the reader's
// own input.
#include "layout/openbook.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/read_gate.h"
#include "tests/support/white_window_class.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using program_testing::ProgramTest;

// A small window in a corner of the main window's client: a click on it comes in turn after the
// input before it, so that it can look at the program then, do the case's Close as the menu
// would, and open the gate.
std::function<void()> gOnGateClick;

LRESULT GatekeeperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN && gOnGateClick) {
        gOnGateClick();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeGatekeeper(HWND parent) {
    testing_support::RegisterWhiteWindowClass("Gatekeeper", GatekeeperProc, 0);
    return CreateWindow("Gatekeeper", "", WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, parent, HMENU(99),
                        kProgramInstance, nullptr);
}

enum class Stop { Escape, Close, Open, Drop, Reload, ReadAs };

struct StopCase {
    const char* what;
    Stop stop;
};

class FindStop : public ProgramTest, public testing::WithParamInterface<StopCase> {
  protected:
    void TearDown() override {
        gOnGateClick = nullptr;
        ProgramTest::TearDown();
    }

    void drop(const std::string& path) {
        const auto at = platform::ClientToNative(mainWindow(), {40, 40});
        ASSERT_TRUE(at);
        backend().dropFiles(backend().mainWindow(), at->x, at->y, {path});
    }

    // Two chunks of the index, the word only at the very end, far below the first screen.
    std::string writeBook(const char* name) {
        std::string text;
        while (text.size() < (2u << 20))
            text += "nothing to see\r\n";
        return dir.write(name, text + "a needle\r\n");
    }
};

TEST_P(FindStop, AStopWhileTheFindWaitsForThePassKeepsItFromRunning) {
    const StopCase c = GetParam();
    dir.write("small.gb", "a needle here\r\n");
    const std::string book = writeBook("book.gb");
    const std::string other = writeBook("other.gb");
    testing_support::ReadGate gate;
    std::optional<testing_support::ScopedGate> gated;
    bool pendingAtStop = false, waitingAtStop = false;
    then([this] { key(VK_RETURN); }); // the startup box: small.gb opens
    then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
    then([this] {
        retype("needle");
        key(VK_RETURN);
    });
    then([&, this] {
        ASSERT_EQ(fpMarkFrom, 2) << "the text to look for is given";
        const HWND gatekeeper = MakeGatekeeper(mainWindow());
        ASSERT_TRUE(gatekeeper);
        gated.emplace(gate);
        // The first click sees the Find waiting, the second opens the gate after the stop.
        gOnGateClick = [&, this, clicks = 0]() mutable {
            if (++clicks == 1) {
                pendingAtStop = DocumentIndexPending() != FALSE;
                waitingAtStop = backend().cursor() == platform::Backend::Cursor::Wait;
                return;
            }
            if (c.stop == Stop::Close || c.stop == Stop::Open)
                SendMessage(mainWindow(), WM_COMMAND, IDM_CLOSE, 0);
            gate.openUp();
        };
        // All in one step: while the pass runs, the script waits for it.
        drop(book);
        key(VK_F3); // Find Next, which waits for the pass
        click(gatekeeper, {2, 2});
        if (c.stop == Stop::Escape)
            key(VK_ESCAPE);
        if (c.stop == Stop::Drop)
            drop(other);
        if (c.stop == Stop::Reload)
            key(VK_F5);
        if (c.stop == Stop::ReadAs) // File, down to Read As; GB2312 with LF line ends, OK
            for (const int vk :
                 {VK_MENU, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN})
                key(vk);
        click(gatekeeper, {2, 2});
    });
    // A book opened after the Close, whose pass then ends.
    if (c.stop == Stop::Close)
        then([&, this] { drop(book); });
    if (c.stop == Stop::Open) {
        then([this] { chooseOpen(); });
        then([this] {
            retype("book.gb");
            key(VK_RETURN);
        });
    }
    then([&, this] {
        EXPECT_TRUE(pendingAtStop) << "the pass was still running at the stop";
        EXPECT_TRUE(waitingAtStop) << "and the Find waited for it";
        EXPECT_FALSE(gate.timedOut);
        ASSERT_EQ(FileOpen, 1);
        EXPECT_FALSE(DocumentIndexPending()) << "the last pass is over";
        EXPECT_FALSE(DocumentFindPending()) << "no search under way";
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "nothing marked";
        EXPECT_EQ(nTopLine, 0) << "the view stays at the top";
        EXPECT_EQ(activeWindow(), mainWindow()) << "no message box";
        EXPECT_EQ(backend().beeps(), 0);
        EXPECT_EQ(backend().cursor(), platform::Backend::Cursor::Arrow);
        if (c.stop == Stop::ReadAs) {
            EXPECT_EQ(FileReading, READ_GB2312_LF) << "the book read as chosen";
        }
    });
    closeProgram();
    EXPECT_EQ(run("small.gb"), 0);
}

const StopCase kStops[] = {
    {"Escape", Stop::Escape},
    {"Close and a book opened by a drop", Stop::Close},
    {"Close and a new Open", Stop::Open},
    {"a drop of another book", Stop::Drop},
    {"a Reload", Stop::Reload},
    {"a Read As", Stop::ReadAs},
};

INSTANTIATE_TEST_SUITE_P(Stops, FindStop, testing::ValuesIn(kStops),
                         testing_support::CaseNames(kStops, &StopCase::what));

} // namespace
