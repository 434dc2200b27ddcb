// The modal loop of DialogBox: the owner disabled but painting, the dialog's result, the first
// focus, nesting, WM_QUIT, and what the owner gets back at the end.
#include "platform/core/window.h"
#include "platform/core/window_tree.h"
#include "tests/platform/dialogs/dialog_fixture.h"

namespace {

using dialog_testing::DialogLog;
using dialog_testing::DialogTest;
using dialog_testing::kContinueId;
using dialog_testing::kNameEditId;
using dialog_testing::OnDialogMessage;
using dialog_testing::RecordingDialogProc;
using layer_testing::Log;
using layer_testing::OnMessage;

// The tests follow one call of DialogBox from the owner being disabled to its being enabled and
// focused again. A step acts from outside the dialog's procedure, while a reaction set through
// OnDialogMessage acts inside it; a reaction returns none() to leave a message to the fixture's
// procedure. The dialog is ended in different ways: by EndDialog from either side, by a quit
// message, by destroying the window and by a request to close it. What the steps saw is checked
// after run returns.
std::optional<BOOL> none() {
    return std::nullopt;
}

class DialogModalTest : public DialogTest {};

TEST_F(DialogModalTest, TheOwnerIsDisabledWhileTheDialogRunsAndGetsTheFocusBackAfter) {
    bool ownerEnabledDuring = true;
    bool focusInDialog = false;
    step([&](platform::HeadlessBackend& b) {
        ownerEnabledDuring = IsWindowEnabled(owner()) != FALSE;
        const platform::Window* focus = platform::WindowOf(GetFocus());
        // The focus is on a control rather than on the dialog itself, so the check is whether the
        // focused window lies within the dialog.
        focusInDialog = focus != nullptr && platform::IsWithin(*focus, dialog());
        b.key(VK_ESCAPE);
    });
    EXPECT_EQ(run("OPEN"), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(focusInDialog);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_EQ(GetFocus(), owner());
    EXPECT_EQ(backend().keyboardWindow(), platform::NativeWindowOf(owner())) << "raised again";
    // The fixture cleared the owner's log after showing it, so the two entries belong to this
    // dialog alone: disabled at the start, enabled at the end.
    const auto enables = recordsOf(owner(), WM_ENABLE);
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, FALSE);
    EXPECT_EQ(enables[1].wParam, TRUE);
    // The handle comes from the logged WM_INITDIALOG, so it can still be asked about after the
    // window is gone.
    EXPECT_FALSE(IsWindow(dialog())) << "destroyed";
}

TEST_F(DialogModalTest, AnOwnerDisabledBeforeStaysDisabled) {
    // DialogBox must not simply enable the owner at the end: an owner that was already disabled
    // has to come back as it was.
    EnableWindow(owner(), FALSE);
    step([](platform::HeadlessBackend& b) { b.key(VK_ESCAPE); });
    run("OPEN");
    EXPECT_FALSE(IsWindowEnabled(owner()));
}

TEST_F(DialogModalTest, TheOwnerStillPaintsWhileTheDialogRuns) {
    // This reaction belongs to the owner's window procedure, not to the dialog's. It fills the
    // area to be painted with red, so that a pixel can prove the painting; other messages get
    // their usual treatment.
    OnMessage() = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &ps.rcPaint, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    };
    std::size_t paintsDuring = 0;
    std::uint32_t pixelDuring = 0;
    // Invalidating and looking are separate steps, because the WM_PAINT is delivered by the
    // dialog's loop between them. Clearing the log first leaves only that one paint to count.
    step([&](platform::HeadlessBackend&) {
        Log().clear();
        InvalidateRect(owner(), nullptr, TRUE);
    });
    step([&](platform::HeadlessBackend& b) {
        paintsDuring = countOf(owner(), WM_PAINT);
        pixelDuring = pixel(owner(), 590, 440); // not under the dialog
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    EXPECT_EQ(paintsDuring, 1u);
    EXPECT_EQ(pixelDuring, layer_testing::kRed);
}

TEST_F(DialogModalTest, DialogBoxGivesTheValuePassedToEndDialog) {
    // Zero and a negative number are among the values so that neither is mistaken for a failure or
    // a missing result. The value -1 is left out, being what a missing template gives.
    const int values[] = {0, 1, 1234, -7};
    for (const int value : values) {
        OnDialogMessage() = [value](HWND hDlg, UINT message, WPARAM wParam,
                                    LPARAM) -> std::optional<BOOL> {
            if (message == WM_COMMAND && wParam == IDOK) {
                EndDialog(hDlg, value);
                return TRUE;
            }
            return none();
        };
        step([](platform::HeadlessBackend& b) { b.key(VK_RETURN); });
        EXPECT_EQ(run("OPEN"), value);
    }
}

TEST_F(DialogModalTest, EndDialogFromOutsideTheProcedureWakesTheLoop) {
    // No key follows, so the loop gets no further input that would make it notice the end.
    step([&](platform::HeadlessBackend&) { EndDialog(dialog(), 42); });
    EXPECT_EQ(run("OPEN"), 42);
    EXPECT_EQ(backend().closeRequests(), 0) << "ended by EndDialog, not by running out of steps";
}

TEST_F(DialogModalTest, TheDialogEndsOnlyOnceTheProcedureHasReturned) {
    bool stillThereAfterEndDialog = false;
    OnDialogMessage() = [&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND && wParam == IDOK) {
            EndDialog(hDlg, TRUE);
            // Read inside the procedure, right after EndDialog: the call only marks the dialog as
            // ended, and the window has to stay usable until the procedure returns.
            stillThereAfterEndDialog = IsWindow(hDlg) && IsWindowVisible(hDlg);
            return TRUE;
        }
        return none();
    };
    step([](platform::HeadlessBackend& b) { b.key(VK_RETURN); });
    EXPECT_EQ(run("OPEN"), TRUE);
    EXPECT_TRUE(stillThereAfterEndDialog);
}

TEST_F(DialogModalTest, EndDialogDuringInitialisationNeverShowsTheDialog) {
    OnDialogMessage() = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            EndDialog(hDlg, 9);
            return TRUE;
        }
        return none();
    };
    // An empty step serves as a marker: a modal loop would have used it up, so one step left over
    // means that DialogBox returned without entering its loop.
    step([](platform::HeadlessBackend&) {});
    EXPECT_EQ(run("OPEN"), 9);
    EXPECT_EQ(backend().stepsLeft(), 1u) << "no modal loop ran";
    for (const auto& entry : DialogLog())
        EXPECT_NE(entry.message, WM_PAINT);
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(DialogModalTest, InitDialogTrueGivesTheFocusToTheFirstTabStopWithItsTextSelected) {
    OnDialogMessage() = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        // The text is set before the answer to WM_INITDIALOG, and none() then lets the fixture's
        // procedure return TRUE. The focus is given after that, so the selection covers the new
        // text: "*.gb" gives 0 to 4.
        if (message == WM_INITDIALOG)
            SetDlgItemText(hDlg, kNameEditId, "*.gb");
        return none();
    };
    HWND focus, edit;
    LRESULT selection = 0;
    step([&](platform::HeadlessBackend& b) {
        focus = GetFocus();
        edit = item(kNameEditId);
        selection = SendMessage(edit, EM_GETSEL, 0, 0);
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    EXPECT_EQ(focus, edit);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 4);
    // The message is searched for rather than taken from the front of the log, as others may come
    // before it. Its wParam names the control that is to get the focus if the answer is TRUE.
    const auto init = std::find_if(DialogLog().begin(), DialogLog().end(),
                                   [](const auto& r) { return r.message == WM_INITDIALOG; });
    ASSERT_NE(init, DialogLog().end());
    EXPECT_EQ(init->wParam, edit.value) << "the first tab stop";
    EXPECT_EQ(init->lParam, 0);
}

TEST_F(DialogModalTest, InitDialogFalseLeavesTheFocusToTheProcedureOrActivationGivesIt) {
    const struct {
        int focusedByProcedure; // 0: the procedure sets none
        const char* why;
    } cases[] = {{0, "none set: the first tab stop, as an activated dialog gives it"},
                 {IDCANCEL, "where the procedure put it"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        OnDialogMessage() = [&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (message != WM_INITDIALOG)
                return none();
            if (c.focusedByProcedure != 0)
                SetFocus(GetDlgItem(hDlg, c.focusedByProcedure));
            // A FALSE in the optional is an answer of its own; without it the fixture's procedure
            // would return TRUE and the dialog manager would place the focus itself.
            return FALSE;
        };
        HWND focus, expected;
        step([&](platform::HeadlessBackend& b) {
            focus = GetFocus();
            expected = item(c.focusedByProcedure ? c.focusedByProcedure : 16); // 16: the name edit
            b.key(VK_ESCAPE);
        });
        run("OPEN");
        EXPECT_EQ(focus, expected);
    }
}

TEST_F(DialogModalTest, ADialogsProcedureMayRunAnotherDialog) {
    HWND outer;
    int innerResult = 0;
    OnDialogMessage() = [&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // Both dialogs share this reaction, so only the first WM_INITDIALOG sets the handle; the
        // inner box finds it set and leaves it alone.
        if (message == WM_INITDIALOG && !outer)
            outer = hDlg;
        if (message == WM_COMMAND && wParam == IDOK && hDlg == outer) {
            // The inner loop runs inside the outer dialog's WM_COMMAND. Returning TRUE afterwards
            // without EndDialog keeps the outer dialog open.
            innerResult = DialogBox(kProgramInstance, "InitMsgBox", hDlg, RecordingDialogProc);
            return TRUE;
        }
        return none();
    };
    bool outerEnabledDuringInner = true, ownerEnabledDuringInner = true;
    HWND focusAfterInner, outerEdit;
    // The steps are shared by the two loops: this one runs in the outer dialog and opens the inner
    // box, the second runs in the inner loop and ends it, the third runs in the outer loop again.
    // Once the inner box is open dialog() means that box, so the outer one is reached by its saved
    // handle.
    step([&](platform::HeadlessBackend& b) {
        outerEdit = GetDlgItem(outer, kNameEditId);
        b.key(VK_RETURN);
    });
    step([&](platform::HeadlessBackend& b) {
        outerEnabledDuringInner = IsWindowEnabled(outer) != FALSE;
        ownerEnabledDuringInner = IsWindowEnabled(owner()) != FALSE;
        b.key(VK_RETURN); // Continue, the inner box's default button
    });
    step([&](platform::HeadlessBackend& b) {
        focusAfterInner = GetFocus();
        b.key(VK_ESCAPE);
    });
    EXPECT_EQ(run("OPEN"), IDCANCEL);
    EXPECT_EQ(innerResult, kContinueId);
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_FALSE(ownerEnabledDuringInner);
    EXPECT_EQ(focusAfterInner, outerEdit) << "back where it was";
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(DialogModalTest, AQuitInsideTheLoopEndsTheDialogAndIsPostedAgain) {
    step([](platform::HeadlessBackend&) { PostQuitMessage(3); });
    // The dialog's loop takes the quit message out of the queue, so it has to post it again.
    // Otherwise runLoop below would not get the exit code 3.
    EXPECT_EQ(run("OPEN"), 0);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_FALSE(IsWindow(dialog()));
    EXPECT_EQ(runLoop(), 3) << "the program's own loop sees the quit";
}

TEST_F(DialogModalTest, ADialogDestroyedFromOutsideEndsItsLoop) {
    // Nobody calls EndDialog here, so there is no value to pass on and the result is 0. The loop
    // has to notice that its window no longer exists.
    step([&](platform::HeadlessBackend&) { DestroyWindow(dialog()); });
    EXPECT_EQ(run("OPEN"), 0);
    EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(DialogModalTest, ClosingTheDialogIsCancellingIt) {
    step([&](platform::HeadlessBackend& b) { b.requestClose(platform::NativeWindowOf(dialog())); });
    // No step ends the dialog itself, so the result comes from the fixture's procedure, which
    // passes the IDCANCEL it receives to EndDialog.
    EXPECT_EQ(run("OPEN"), IDCANCEL);
}

TEST_F(DialogModalTest, TheStartupBoxShowsBeforeItsOwnerIs) {
    // A second window, created but not shown, serves as the owner in place of the fixture's
    // visible one.
    const HWND hidden = makeWindow(500, 400);
    ASSERT_FALSE(IsWindowVisible(hidden));
    bool boxShown = false, ownerShown = true;
    POINT boxOrigin{};
    step([&](platform::HeadlessBackend& b) {
        boxShown = IsWindowVisible(dialog()) != FALSE;
        ownerShown = IsWindowVisible(hidden) != FALSE;
        ClientToScreen(dialog(), &boxOrigin);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(run("InitMsgBox", hidden), kContinueId);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(ownerShown);
    POINT ownerOrigin{0, 0};
    ClientToScreen(hidden, &ownerOrigin);
    // A hidden owner still has a position, and the box is placed from it: 61 units are 107 pixels
    // across, 52 units 104 down.
    EXPECT_EQ(boxOrigin.x, ownerOrigin.x + dialog_testing::PixelsX(61));
    EXPECT_EQ(boxOrigin.y, ownerOrigin.y + dialog_testing::PixelsY(52));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_TRUE(IsWindowEnabled(hidden));
    EXPECT_NE(GetFocus(), hidden) << "a hidden window takes no focus";
    // Shown now, it comes up on top with the focus as any window does.
    ShowWindow(hidden, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), hidden);
}

TEST_F(DialogModalTest, WithoutAnOwnerTheDialogStandsRelativeToTheScreen) {
    POINT origin{};
    step([&](platform::HeadlessBackend& b) {
        ClientToScreen(dialog(), &origin);
        b.key(VK_ESCAPE);
    });
    EXPECT_EQ(run("OPEN", nullptr), IDCANCEL);
    // With no owner the template's position counts from the screen's corner: 18 and 15 units put
    // the client area at 32, 30.
    EXPECT_EQ(origin.x, dialog_testing::PixelsX(18));
    EXPECT_EQ(origin.y, dialog_testing::PixelsY(15));
}

} // namespace
