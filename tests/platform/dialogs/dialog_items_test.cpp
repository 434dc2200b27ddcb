// Reaching a dialog's items by their ids: their text both ways (an edit answering a new text
// with EN_CHANGE) and any message.
#include "tests/platform/dialogs/dialog_fixture.h"

#include <cstring>
#include <string>

namespace {

using dialog_testing::DialogLog;
using dialog_testing::DialogTest;
using dialog_testing::kDirectoryId;
using dialog_testing::kNameEditId;
using dialog_testing::RecordingDialogProc;

// Each test queues steps that act on the open dialog, then calls run, whose modal loop carries
// them out; the last queued step presses Escape so that run returns. The windows are gone by then,
// so the steps copy what they see into locals and the checks follow run. The cases cover a full,
// exact and cut-off copy of the text, an id that no control has, and a message sent straight to a
// control.
class DialogItemsTest : public DialogTest {};

TEST_F(DialogItemsTest, GetDlgItemTextCopiesAtMostOneLessThanTheRoomAndATerminator) {
    const struct {
        int room;
        std::string got;
        int count;
    } cases[] = {
        {80, "novel.gb", 8},
        {9, "novel.gb", 8},
        {8, "novel.g", 7},
        {1, "", 0},
    };
    std::vector<std::pair<std::string, int>> results;
    step([&](platform::HeadlessBackend& b) {
        SetDlgItemText(dialog(), kNameEditId, "novel.gb");
        for (const auto& c : cases) {
            char buffer[96];
            // The filler makes a stray write visible: with room 8, "novel.g" takes indexes 0 to 6
            // and the terminator index 7, so buffer[8] must still be 'x'.
            std::memset(buffer, 'x', sizeof buffer);
            const int count = GetDlgItemText(dialog(), kNameEditId, buffer, c.room);
            results.emplace_back(std::string(buffer, std::strlen(buffer)), count);
            EXPECT_EQ(buffer[c.room], 'x') << "nothing written past the room";
        }
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].first, cases[i].got) << cases[i].room;
        EXPECT_EQ(results[i].second, cases[i].count) << cases[i].room;
    }
}

TEST_F(DialogItemsTest, SetDlgItemTextOnTheEditIsToldToTheDialogWithEnChange) {
    HWND edit;
    std::string shown;
    step([&](platform::HeadlessBackend& b) {
        const HWND hDlg = dialog();
        edit = item(kNameEditId);
        // From here dialog() and item() find nothing, since they search the log for WM_INITDIALOG;
        // the handles are therefore taken first. The clearing makes the edit's notification the
        // front entry.
        DialogLog().clear();
        SetDlgItemText(hDlg, kNameEditId, "*.txt");
        SetDlgItemText(hDlg, kDirectoryId, "/home/reader");
        char buffer[32];
        GetDlgItemText(hDlg, kDirectoryId, buffer, sizeof buffer);
        shown = buffer;
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    ASSERT_FALSE(DialogLog().empty());
    const auto& change = DialogLog().front();
    EXPECT_EQ(change.message, WM_COMMAND);
    EXPECT_EQ(change.wParam, kNameEditId);
    EXPECT_EQ(change.lParam, MAKELONG(edit.value, EN_CHANGE));
    EXPECT_EQ(shown, "/home/reader");
}

TEST_F(DialogItemsTest, AMissingItemGivesNothing) {
    // The starting values differ from the expected ones, so a call that leaves its result
    // untouched fails the checks.
    int copied = -1;
    char buffer[8] = "old";
    LRESULT answer = -1;
    step([&](platform::HeadlessBackend& b) {
        copied = GetDlgItemText(dialog(), 999, buffer, sizeof buffer);
        SetDlgItemText(dialog(), 999, "ignored");
        answer = SendDlgItemMessage(dialog(), 999, WM_GETTEXTLENGTH, 0, 0);
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    EXPECT_EQ(copied, 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(answer, 0);
}

TEST_F(DialogItemsTest, SendDlgItemMessageReachesTheItem) {
    LRESULT length = 0, limited = 0;
    step([&](platform::HeadlessBackend& b) {
        SendDlgItemMessage(dialog(), kNameEditId, EM_LIMITTEXT, 3, 0);
        // The length is read in a later step, once the loop has delivered the characters. Of the
        // six, three fit the limit.
        b.text("abcdef");
    });
    step([&](platform::HeadlessBackend& b) {
        length = SendDlgItemMessage(dialog(), kNameEditId, WM_GETTEXTLENGTH, 0, 0);
        limited = backend().beeps();
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    EXPECT_EQ(length, 3);
    EXPECT_GT(limited, 0) << "typing past the limit beeps";
}

TEST_F(DialogItemsTest, AProcedureInstanceIsTheProcedure) {
    EXPECT_EQ(MakeProcInstance(RecordingDialogProc, kProgramInstance), RecordingDialogProc);
}

} // namespace
