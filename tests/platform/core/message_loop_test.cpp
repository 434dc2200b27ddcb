/*
 * Feeds the layer posted messages, invalid areas and the headless backend's input, and checks
 * which messages come out, in what order and for which window. A test usually starts from a shown
 * window that is already painted and an emptied log. It then queues its input and takes messages
 * singly with next(), drains them with pump(), or runs the loop until it quits. Dispatched and
 * sent messages end in the recording procedure, whose shared log the expectations read back; a
 * reaction set in OnMessage() can answer a message before the default handling does.
 */
#include "platform/backend/virtualkeys.h"
#include "platform/core/timers.h"
#include "platform/inspection/script_actions.h"
#include "tests/platform/core/layer_fixture.h"

namespace {

using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;

class MessageLoopTest : public LayerTest {
  protected:
    // A shown window with nothing left to paint.
    HWND shownWindow(int width = 200, int height = 100) {
        const HWND hwnd = makeWindow(width, height);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Paints now, so no WM_PAINT is left over; clearing the log afterwards lets the tests
        // count from zero.
        UpdateWindow(hwnd);
        Log().clear();
        return hwnd;
    }

    // Takes one message without dispatching it. A WM_PAINT taken this way leaves its area invalid,
    // since no procedure ran to validate it.
    static std::optional<MSG> next() {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            return std::nullopt;
        return msg;
    }
};

TEST_F(MessageLoopTest, PostedMessagesComeBeforePaint) {
    const HWND hwnd = shownWindow();
    // The area becomes invalid before anything is posted, yet its WM_PAINT is expected last.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER, 1, 0);
    // A message posted to no window still keeps its turn in the queue and arrives with an empty
    // hwnd.
    PostMessage(nullptr, WM_USER + 1, 2, 0);

    auto msg = next();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->message, WM_USER);
    EXPECT_EQ(msg->hwnd, hwnd);
    msg = next();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->message, WM_USER + 1);
    EXPECT_FALSE(msg->hwnd);
    msg = next();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->message, WM_PAINT);
}

TEST_F(MessageLoopTest, PaintIsAStateNotAQueuedMessage) {
    const HWND hwnd = shownWindow();
    EXPECT_FALSE(next()) << "nothing to paint, nothing posted";
    // Three invalidations before any paint add up to one invalid area, hence a single WM_PAINT.
    for (int i = 0; i < 3; ++i)
        InvalidateRect(hwnd, nullptr, TRUE);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 1u);
    EXPECT_FALSE(next());
}

TEST_F(MessageLoopTest, AWindowThatDoesNotValidateIsAskedAgain) {
    const HWND hwnd = shownWindow();
    // Answering WM_PAINT here keeps it from DefWindowProc, which would validate the window.
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    InvalidateRect(hwnd, nullptr, FALSE);
    // Taken a fixed number of times, because pump() would never finish while the window stays
    // invalid.
    for (int i = 0; i < 2; ++i) {
        const auto msg = next();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->message, WM_PAINT);
        DispatchMessage(&*msg);
    }
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(next());
}

TEST_F(MessageLoopTest, HiddenWindowsAreNotPainted) {
    const HWND hwnd = makeWindow();
    InvalidateRect(hwnd, nullptr, TRUE);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 0u);
    // Nothing is painted while the window is hidden; showing it brings exactly one WM_PAINT, not
    // one for each reason to paint.
    ShowWindow(hwnd, SW_SHOW);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 1u);
}

TEST_F(MessageLoopTest, UpdateWindowPaintsAtOnceOnlyWhenThereIsSomethingToPaint) {
    const HWND hwnd = shownWindow();
    UpdateWindow(hwnd);
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 0u);
    const RECT part{0, 0, 5, 5};
    InvalidateRect(hwnd, &part, FALSE);
    // No message is taken from the queue in this test, so the count can rise only if UpdateWindow
    // calls the procedure itself.
    UpdateWindow(hwnd);
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 1u);
}

TEST_F(MessageLoopTest, SendMessageRunsTheProcedureAtOnce) {
    const HWND hwnd = shownWindow();
    OnMessage() = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return wParam + lParam;
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 40, 2), 42);
    // One entry and an empty queue show a direct call: the message was not posted as well.
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_FALSE(next());
}

TEST_F(MessageLoopTest, QuitEndsTheLoopAfterWhatWasPostedBefore) {
    const HWND hwnd = shownWindow();
    PostMessage(hwnd, WM_USER, 0, 0);
    PostQuitMessage(7);
    // The quit message waits behind the posted one, which is still dispatched before the loop
    // returns 7.
    EXPECT_EQ(runLoop(), 7);
    EXPECT_EQ(countOf(hwnd, WM_USER), 1u);
}

TEST_F(MessageLoopTest, CloseDestroysAndDestroyQuits) {
    const HWND hwnd = shownWindow();
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return std::nullopt;
    };
    // The step runs once the loop waits for input. The close request leads to WM_CLOSE, whose
    // default handling destroys the window, and the reaction to WM_DESTROY then ends the loop.
    // WM_KILLFOCUS comes in between because the shown window had the focus.
    backend().addStep([&](platform::HeadlessBackend& b) { platform::RequestClose(b, hwnd); });
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(messagesOf(hwnd), (std::vector<UINT>{WM_CLOSE, WM_KILLFOCUS, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(backend().closeRequests(), 0) << "the script's own close was enough";
}

TEST_F(MessageLoopTest, MouseMovesInARowMergeIntoTheLast) {
    const HWND hwnd = shownWindow();
    const auto native = platform::NativeWindowOf(hwnd);
    backend().mouseMove(native, 1, 1);
    backend().mouseMove(native, 2, 3);
    backend().mouseMove(native, 5, 8);
    // The click separates the moves: the three before it merge into one at (5, 8), while the one
    // at (9, 9) may not be merged across it.
    backend().click(native, 5, 8);
    backend().mouseMove(native, 9, 9);
    pump();
    const std::vector<UINT> expected{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE};
    EXPECT_EQ(messagesOf(hwnd), expected);
    const auto moves = recordsOf(hwnd, WM_MOUSEMOVE);
    EXPECT_EQ(moves[0].lParam, MAKELONG(5, 8));
    EXPECT_EQ(recordsOf(hwnd, WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
    // The button flags give the state after the event, so the release no longer carries
    // MK_LBUTTON.
    EXPECT_EQ(recordsOf(hwnd, WM_LBUTTONUP)[0].wParam, 0);
}

TEST_F(MessageLoopTest, TheMouseGoesToTheChildUnderIt) {
    const HWND parent = shownWindow();
    const HWND child = makeChild(parent, 1, {50, 20, 100, 60});
    const HWND grandchild = makeChild(child, 2, {10, 10, 20, 20});
    const auto native = platform::NativeWindowOf(parent);
    // The clicks are in the top-level window's coordinates. (55, 25) less the child's corner (50,
    // 20) is (5, 5), outside the grandchild. The grandchild starts at (60, 30), so (62, 33)
    // becomes (2, 3) there. (10, 10) lies outside both and stays with the parent.
    backend().click(native, 55, 25);
    backend().click(native, 62, 33);
    backend().click(native, 10, 10);
    pump();
    ASSERT_EQ(countOf(child, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(recordsOf(child, WM_LBUTTONDOWN)[0].lParam, MAKELONG(5, 5));
    ASSERT_EQ(countOf(grandchild, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(recordsOf(grandchild, WM_LBUTTONDOWN)[0].lParam, MAKELONG(2, 3));
    ASSERT_EQ(countOf(parent, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(recordsOf(parent, WM_LBUTTONDOWN)[0].lParam, MAKELONG(10, 10));
}

TEST_F(MessageLoopTest, DisabledWindowsGetNoInput) {
    const HWND parent = shownWindow();
    const HWND child = makeChild(parent, 1, {50, 20, 100, 60});
    SetFocus(child);
    // EnableWindow returns whether the window was disabled before, so FALSE here means it had been
    // enabled.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_NE(GetFocus(), child) << "a disabled window keeps no focus";
    EXPECT_FALSE(IsWindowEnabled(child));
    const auto native = platform::NativeWindowOf(parent);
    backend().click(native, 60, 30);
    pump();
    EXPECT_EQ(countOf(child, WM_LBUTTONDOWN), 0u);
    // The click is dropped and does not fall through to the enabled parent.
    EXPECT_EQ(countOf(parent, WM_LBUTTONDOWN), 0u);

    EnableWindow(child, TRUE);
    EnableWindow(parent, FALSE);
    // The child's own state is enabled again; a disabled ancestor is enough to make it count as
    // disabled.
    EXPECT_FALSE(IsWindowEnabled(child)) << "disabled with its parent";
    backend().click(native, 60, 30);
    backend().key(VK_DOWN);
    pump();
    EXPECT_EQ(countOf(child, WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(countOf(child, WM_KEYDOWN) + countOf(parent, WM_KEYDOWN), 0u);
}

TEST_F(MessageLoopTest, APressOnAWindowDisabledByItsBoxBringsTheBoxUp) {
    const HWND owner = shownWindow();
    const HWND box = CreateWindow("Recorder", "box", WS_POPUP | WS_VISIBLE, 300, 300, 50, 30, owner,
                                  nullptr, kProgramInstance, nullptr);
    EnableWindow(owner, FALSE);
    // Puts the owner above its box first, so that finding the box on top afterwards can only come
    // from the press.
    backend().raiseWindow(platform::NativeWindowOf(owner));
    backend().click(platform::NativeWindowOf(owner), 5, 5);
    pump();
    EXPECT_EQ(backend().windowsBottomToTop().back(), platform::NativeWindowOf(box));
    EXPECT_EQ(countOf(owner, WM_LBUTTONDOWN), 0u);
}

TEST_F(MessageLoopTest, BeepsAreCounted) {
    EXPECT_EQ(platform::BeepCount(), 0);
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(platform::BeepCount(), 2);
    EXPECT_EQ(backend().beeps(), 2);
}

TEST_F(MessageLoopTest, KeysGoToTheFocusAndTranslateIntoCharacters) {
    const HWND parent = shownWindow();
    const HWND child = makeChild(parent, 1, {0, 0, 10, 10});
    // SetFocus returns the window that had the focus. Each focus message names the other window:
    // WM_KILLFOCUS the one gaining it, WM_SETFOCUS the one losing it.
    EXPECT_EQ(SetFocus(child), parent);
    EXPECT_EQ(recordsOf(parent, WM_KILLFOCUS).back().wParam, child.value);
    EXPECT_EQ(recordsOf(child, WM_SETFOCUS).back().wParam, parent.value);
    Log().clear();
    backend().key(VK_RETURN);
    backend().text("a\xC3\xA9"); // "aé": a character of two bytes comes as two
    backend().key('A', platform::ModControl);
    pump();
    std::vector<WPARAM> characters;
    for (const auto& entry : recordsOf(child, WM_CHAR))
        characters.push_back(entry.wParam);
    // Return gives 13, the text gives its three bytes, and Control with A gives 1, the letter's
    // place in the alphabet.
    EXPECT_EQ(characters, (std::vector<WPARAM>{13, 'a', 0xC3, 0xA9, 1}));
    // Only Return and A count as keys; text handed over by the backend arrives as characters
    // without key messages.
    EXPECT_EQ(countOf(child, WM_KEYDOWN), 2u);
    EXPECT_EQ(countOf(child, WM_KEYUP), 2u);
    EXPECT_EQ(countOf(parent, WM_KEYDOWN), 0u);
    const auto up = recordsOf(child, WM_KEYUP)[0];
    // Bit 30 is the previous state and bit 31 the transition, both set on a release, so the shift
    // leaves binary 11. The unsigned cast keeps the sign from being shifted in.
    EXPECT_EQ(static_cast<DWORD>(up.lParam) >> 30, 3u) << "previous state and transition bits";
}

TEST_F(MessageLoopTest, AltAndF10AreSystemKeys) {
    const HWND hwnd = shownWindow();
    backend().key(VK_F10);
    backend().key('F', platform::ModAlt);
    pump();
    const auto down = recordsOf(hwnd, WM_SYSKEYDOWN);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].wParam, VK_F10);
    EXPECT_EQ(down[1].wParam, 'F');
    // Bit 29 says that Alt was held. It is checked for F only, since F10 is a system key even
    // without Alt.
    EXPECT_NE(static_cast<DWORD>(down[1].lParam) & (1u << 29), 0u);
    EXPECT_EQ(countOf(hwnd, WM_SYSKEYUP), 2u);
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 0u);
}

TEST_F(MessageLoopTest, KeyStateIsThatOfTheMessageTaken) {
    const HWND hwnd = shownWindow();
    backend().key(VK_HOME, platform::ModShift);
    // Both keys are queued before the pump, so by the first WM_KEYDOWN Shift is already up again.
    // GetKeyState must still report it as down, which it shows by a negative value.
    backend().key(VK_HOME);
    std::vector<bool> shiftDown;
    OnMessage() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN)
            shiftDown.push_back(GetKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    };
    pump();
    EXPECT_EQ(shiftDown, (std::vector<bool>{true, false}));
    EXPECT_EQ(countOf(hwnd, WM_KEYDOWN), 2u);
}

TEST_F(MessageLoopTest, DoubleClicksOnlyForClassesThatAskForThem) {
    // The style has to be given when the class is registered; "Recorder" is registered without it
    // and serves as the contrast.
    registerClass("Clicks", CS_DBLCLKS);
    const HWND asking = CreateWindow("Clicks", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, kProgramInstance, nullptr);
    const HWND plain = shownWindow();
    for (const HWND hwnd : {asking, plain}) {
        const auto native = platform::NativeWindowOf(hwnd);
        backend().click(native, 5, 5);
        backend().mouseDown(native, 5, 5, 1, 2);
        backend().mouseUp(native, 5, 5);
    }
    pump();
    // With CS_DBLCLKS the second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so
    // there is one of each. Without it both presses are plain ones.
    EXPECT_EQ(countOf(asking, WM_LBUTTONDBLCLK), 1u);
    EXPECT_EQ(countOf(asking, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(countOf(plain, WM_LBUTTONDBLCLK), 0u);
    EXPECT_EQ(countOf(plain, WM_LBUTTONDOWN), 2u);
}

TEST_F(MessageLoopTest, CaptureTakesTheMouseWhereverItIs) {
    const HWND hwnd = shownWindow();
    const HWND child = makeChild(hwnd, 1, {50, 20, 100, 60});
    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    backend().mouseMove(platform::NativeWindowOf(hwnd), 10, 10);
    pump();
    ASSERT_EQ(countOf(child, WM_MOUSEMOVE), 1u);
    const auto move = recordsOf(child, WM_MOUSEMOVE)[0];
    // The point lies left of and above the child: 10 - 50 is -40 and 10 - 20 is -10. LOWORD is
    // unsigned and would give 65496, hence the cast to short.
    EXPECT_EQ(static_cast<short>(LOWORD(move.lParam)), -40);
    EXPECT_EQ(static_cast<short>(HIWORD(move.lParam)), -10);
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
}

TEST_F(MessageLoopTest, TimersRunWhenTheWaitForInputRunsOut) {
    const HWND hwnd = shownWindow();
    int ticks = 0;
    // Declared before the call and captured by reference, because the callback needs the number
    // that StartTimer returns only after the lambda is made.
    int timer = 0;
    timer = platform::StartTimer(50, [&] {
        if (++ticks == 3) {
            platform::StopTimer(timer);
            PostQuitMessage(0);
        }
    });
    // Each step answers nothing, so each wait times out and moves the backend's clock on.
    for (int i = 0; i < 10; ++i)
        backend().addStep([](platform::HeadlessBackend&) {});
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(ticks, 3);
    // Three ticks of 50 ms make 150, and each wait used up one of the ten steps, which leaves 7. A
    // timer that ran on, or a loop that did not quit, would use more.
    EXPECT_EQ(backend().clockMs(), 150);
    EXPECT_EQ(backend().stepsLeft(), 7u);
    EXPECT_TRUE(IsWindow(hwnd));
}

} // namespace
