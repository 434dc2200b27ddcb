// A dialog test: a shown main window as the owner, a dialog procedure that records what it gets
// and ends the dialog on IDOK, IDCANCEL and the startup box's Continue unless the test
// reacts first, and the dialog-unit arithmetic of the system font (7 x 16 pixels).
#pragma once

#include "platform/backend/virtualkeys.h"
#include "platform/dialogs/dialog_box.h"
#include "platform/inspection/script_actions.h"
#include "platform/resources/templates.h"
#include "shell/resource.h"
#include "tests/platform/core/layer_fixture.h"

#include <functional>
#include <optional>
#include <vector>

namespace dialog_testing {

using layer_testing::Recorded;

// The controls of the program's templates that the tests open.
constexpr int kContinueId = IDD_CONTINUE;
constexpr int kPictureBoxId = IDD_PICTURE;
constexpr int kNameEditId = IDD_FNAME;
constexpr int kDirectoryId = IDD_FPATH;
constexpr int kFileListId = IDD_FLIST;

// Windows' rounding of dialog units with a 7 x 16 font, written out so that a test does not
// borrow the code it checks.
constexpr int PixelsX(int units) {
    return (units * 7 + 2) / 4;
}
constexpr int PixelsY(int units) {
    return units * 2;
}

using DialogReaction = layer_testing::MessageRecorder<BOOL>::Reaction;

inline layer_testing::MessageRecorder<BOOL>& DialogRecorder() {
    static layer_testing::MessageRecorder<BOOL> recorder;
    return recorder;
}
inline std::vector<Recorded>& DialogLog() {
    return DialogRecorder().log;
}
inline DialogReaction& OnDialogMessage() {
    return DialogRecorder().reaction;
}

inline BOOL RecordingDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto result = DialogRecorder().record(hDlg, message, wParam, lParam))
        return *result;
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL || wParam == kContinueId)) {
        EndDialog(hDlg, wParam);
        return TRUE;
    }
    return FALSE;
}

class DialogTest : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        DialogRecorder().clear();
        owner_ = makeWindow(600, 450);
        ShowWindow(owner_, SW_SHOWNORMAL);
        UpdateWindow(owner_);
        layer_testing::Log().clear();
    }

    void TearDown() override {
        DialogRecorder().clear();
        LayerTest::TearDown();
    }

    HWND owner() const { return owner_; }

    int run(const char* name, HWND owner) {
        return DialogBox(kProgramInstance, name, owner,
                         MakeProcInstance(RecordingDialogProc, kProgramInstance));
    }
    int run(const char* name) { return run(name, owner_); }
    // A template of the test's own, in the resources' text form.
    int runTemplate(const char* text) {
        const auto parsed = platform::ParseDialogTemplate(text);
        EXPECT_TRUE(parsed) << text;
        if (!parsed)
            return -2;
        return platform::RunModalDialog(kProgramInstance, *parsed, owner_, RecordingDialogProc);
    }

    // The dialog that got the last WM_INITDIALOG.
    static HWND dialog() {
        for (auto entry = DialogLog().rbegin(); entry != DialogLog().rend(); ++entry)
            if (entry->message == WM_INITDIALOG)
                return entry->hwnd;
        return nullptr;
    }
    static HWND item(int id) { return GetDlgItem(dialog(), id); }

    void step(std::function<void(platform::HeadlessBackend&)> action) {
        backend().addStep(std::move(action));
    }

    // The commands the dialog procedure got, in order: clicks and keys, not the notifications
    // of the edit and the list box.
    static std::vector<Recorded> commandRecords() {
        std::vector<Recorded> found;
        for (const auto& entry : DialogLog())
            if (entry.message == WM_COMMAND && HIWORD(entry.lParam) == BN_CLICKED)
                found.push_back(entry);
        return found;
    }
    static std::vector<WPARAM> commands() {
        std::vector<WPARAM> ids;
        for (const auto& entry : commandRecords())
            ids.push_back(entry.wParam);
        return ids;
    }

    static RECT screenRect(HWND hwnd) {
        RECT rect;
        GetWindowRect(hwnd, &rect);
        return rect;
    }

    // A control's rectangle in its dialog's client area.
    static RECT placeInDialog(HWND control) {
        RECT rect = screenRect(control);
        POINT origin{0, 0};
        ClientToScreen(GetParent(control), &origin);
        return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
                rect.bottom - origin.y};
    }

  private:
    HWND owner_;
};

} // namespace dialog_testing
