// The keys the dialog manager takes: Tab and Shift-Tab through the tab stops, Enter to the
// default push button, Escape to IDCANCEL, and the "&" mnemonics of labels and buttons.
#include "tests/platform/dialogs/dialog_fixture.h"

#include <string>

namespace {

using dialog_testing::DialogLog;
using dialog_testing::DialogTest;
using dialog_testing::kContinueId;
using dialog_testing::kFileListId;
using dialog_testing::kNameEditId;
using dialog_testing::OnDialogMessage;

// The tests press keys in an open dialog and look at where the focus goes or which WM_COMMANDs the
// procedure gets. Two helpers queue one step per key and then run the dialog: focusAlong notes the
// focused control around the keys, and commandsFrom keeps the dialog open and returns the ids from
// the log. That log is emptied between tests but not between runs, so a test that runs several
// dialogs either counts on the earlier entries or clears them.
struct Key {
    int key;
    unsigned modifiers = 0;
};

constexpr Key kTab{VK_TAB};
constexpr Key kShiftTab{VK_TAB, platform::ModShift};

class DialogKeysTest : public DialogTest {
  protected:
    // The id of the control with the focus before the first key and after each of them; the
    // dialog is then cancelled.
    std::vector<int> focusAlong(const char* name, std::vector<Key> keys,
                                std::function<void()> prepare = nullptr) {
        // Each key's step notes the focus before pressing, and the closing step notes it once
        // more, so n keys give n + 1 ids. The preparation has a step of its own ahead of them,
        // because the controls exist only while the dialog runs.
        std::vector<int> ids;
        step([&, prepare](platform::HeadlessBackend&) {
            if (prepare)
                prepare();
        });
        // The key is captured by value because the steps run later, inside run, when the loop
        // variable is gone. The ids can be captured by reference, since run returns before this
        // method does.
        for (const Key& key : keys)
            step([&ids, key](platform::HeadlessBackend& b) {
                ids.push_back(static_cast<short>(GetDlgCtrlID(GetFocus())));
                b.key(key.key, key.modifiers);
            });
        step([&ids](platform::HeadlessBackend& b) {
            ids.push_back(static_cast<short>(GetDlgCtrlID(GetFocus())));
            b.key(VK_ESCAPE);
        });
        run(name);
        return ids;
    }

    // For a click the lParam holds the button's handle in the low word and BN_CLICKED in the high
    // word. BN_CLICKED is 0, so a command with lParam 0, which names no control, is listed too.
    static std::vector<LPARAM> commandParams() {
        std::vector<LPARAM> params;
        for (const auto& entry : commandRecords())
            params.push_back(entry.lParam);
        return params;
    }

    // The WM_COMMAND ids a procedure that ends nothing but on Continue got from the keys.
    std::vector<WPARAM> commandsFrom(const char* name, std::vector<Key> keys,
                                     std::function<void()> prepare = nullptr) {
        OnDialogMessage() = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (message == WM_COMMAND && wParam != kContinueId)
                return TRUE; // taken, and the dialog stays
            return std::nullopt;
        };
        step([prepare](platform::HeadlessBackend&) {
            if (prepare)
                prepare();
        });
        for (const Key& key : keys)
            step([key](platform::HeadlessBackend& b) { b.key(key.key, key.modifiers); });
        // Escape could not end this dialog, because the reaction above swallows IDCANCEL like the
        // other ids. EndDialog adds no command to the log, so the result holds just what the keys
        // caused.
        step([](platform::HeadlessBackend&) { EndDialog(dialog(), 0); });
        run(name);
        return commands();
    }
};

TEST_F(DialogKeysTest, TabAndShiftTabGoThroughTheTabStopsInTemplateOrderAndWrapAround) {
    // Four keys give five ids, and the fifth equals the first because the walk wraps around. The
    // labels and the directory display are no tab stops and do not appear.
    const std::vector<int> forwards = {kNameEditId, kFileListId, IDOK, IDCANCEL, kNameEditId};
    EXPECT_EQ(focusAlong("OPEN", {kTab, kTab, kTab, kTab}), forwards);
    const std::vector<int> backwards = {kNameEditId, IDCANCEL, IDOK, kFileListId, kNameEditId};
    EXPECT_EQ(focusAlong("OPEN", {kShiftTab, kShiftTab, kShiftTab, kShiftTab}), backwards);
}

TEST_F(DialogKeysTest, TabPassesOverHiddenAndDisabledControls) {
    // With the list hidden and Open disabled, two stops are left: the first Tab goes from the edit
    // to Cancel, the second wraps back.
    const auto ids = focusAlong("OPEN", {kTab, kTab}, [] {
        ShowWindow(item(kFileListId), SW_HIDE);
        EnableWindow(item(IDOK), FALSE);
    });
    EXPECT_EQ(ids, (std::vector<int>{kNameEditId, IDCANCEL, kNameEditId}));
}

TEST_F(DialogKeysTest, TabIntoTheEditSelectsItsText) {
    LRESULT selection = 0;
    step([](platform::HeadlessBackend& b) {
        SetDlgItemText(dialog(), kNameEditId, "novel.gb");
        // The focus first leaves the edit, so that the selection comes from tabbing in again:
        // Cancel is the last tab stop and Tab wraps to the edit.
        SetFocus(item(IDCANCEL));
        b.key(VK_TAB);
    });
    step([&](platform::HeadlessBackend& b) {
        selection = SendMessage(item(kNameEditId), EM_GETSEL, 0, 0);
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    // EM_GETSEL packs the start into the low word and the end into the high word; the eight
    // characters of "novel.gb" give 0 and 8.
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 8);
}

TEST_F(DialogKeysTest, EnterSendsTheDefaultPushButtonsId) {
    HWND open, cont;
    step([&](platform::HeadlessBackend& b) {
        open = item(IDOK);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(run("OPEN"), IDOK);
    step([&](platform::HeadlessBackend& b) {
        cont = item(kContinueId);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(run("InitMsgBox"), kContinueId);
    // The log still holds the command of the first dialog, so the two runs together give two
    // entries, in the order they ran.
    const auto params = commandParams();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], MAKELONG(open.value, BN_CLICKED));
    EXPECT_EQ(params[1], MAKELONG(cont.value, BN_CLICKED));
}

TEST_F(DialogKeysTest, EnterPressesAFocusedPushButtonInstead) {
    // Open is the template's default button, so getting IDCANCEL shows that the focused button
    // takes precedence over it.
    EXPECT_EQ(commandsFrom("OPEN", {{VK_RETURN}}, [] { SetFocus(item(IDCANCEL)); }),
              (std::vector<WPARAM>{IDCANCEL}));
}

TEST_F(DialogKeysTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    EXPECT_TRUE(
        commandsFrom("OPEN", {{VK_RETURN}}, [] { EnableWindow(item(IDOK), FALSE); }).empty());
}

TEST_F(DialogKeysTest, WithoutADefaultPushButtonEnterSendsIdOk) {
    OnDialogMessage() = nullptr;
    step([](platform::HeadlessBackend& b) { b.key(VK_RETURN); });
    EXPECT_EQ(runTemplate("DIALOG 0 0 100 50 0x80800000 \"\"\n"
                          "CONTROL BUTTON 5 \"Later\" 4 4 40 14 0x50000000\n"),
              IDOK);
    // The template has no control with the id IDOK, so the command carries no handle and its
    // lParam is 0.
    EXPECT_EQ(commandParams(), (std::vector<LPARAM>{0}));
}

TEST_F(DialogKeysTest, EscapeSendsIdCancel) {
    HWND cancel;
    step([&](platform::HeadlessBackend& b) {
        cancel = item(IDCANCEL);
        b.key(VK_ESCAPE);
    });
    EXPECT_EQ(run("OPEN"), IDCANCEL);
    EXPECT_EQ(commandParams(), (std::vector<LPARAM>{MAKELONG(cancel.value, BN_CLICKED)}));
}

TEST_F(DialogKeysTest, AProcedureThatIgnoresIdCancelKeepsTheDialogOpen) {
    // As the startup box does: only Continue ends it.
    OnDialogMessage() = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // FALSE here is a result, not a missing one: it makes the fixture's procedure return at
        // once. An empty optional would let it go on to its own IDCANCEL branch, which ends the
        // dialog.
        if (message == WM_COMMAND && wParam == IDCANCEL)
            return FALSE;
        return std::nullopt;
    };
    bool openAfterEscape = false;
    step([](platform::HeadlessBackend& b) { b.key(VK_ESCAPE); });
    step([&](platform::HeadlessBackend& b) {
        // This step runs after the Escape of the step before has been handled, so a visible dialog
        // means that Escape did not end it.
        openAfterEscape = IsWindowVisible(dialog()) != FALSE;
        b.key(VK_RETURN);
    });
    EXPECT_EQ(run("InitMsgBox"), kContinueId);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDCANCEL, kContinueId}));
}

TEST_F(DialogKeysTest, AltAndALabelsMnemonicGoToTheTabStopAfterTheLabel) {
    const struct {
        char letter;
        int focused;
    } cases[] = {
        {'N', kNameEditId}, // "File &Name:", then the name edit
        {'D', kFileListId}, // "&Directory:", then the display (no tab stop), then the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        // The focus starts on Cancel because the name edit has it when the dialog opens; from
        // there the 'N' case would pass without any move.
        const auto ids =
            focusAlong("OPEN", {{c.letter, platform::ModAlt}}, [] { SetFocus(item(IDCANCEL)); });
        EXPECT_EQ(ids.back(), c.focused);
    }
}

TEST_F(DialogKeysTest, AButtonsMnemonicClicksIt) {
    const struct {
        std::vector<Key> keys;
        std::function<void()> prepare;
        std::vector<WPARAM> commands;
        const char* why;
    } cases[] = {
        {{{'O', platform::ModAlt}}, nullptr, {IDOK}, "Alt+O from the edit"},
        {{{'O', platform::ModAlt}}, [] { EnableWindow(item(IDOK), FALSE); }, {}, "disabled"},
        {{{'X', platform::ModAlt}}, nullptr, {}, "no control has it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // commandsFrom returns every click in the log, so the commands of the case before have to
        // go first.
        DialogLog().clear();
        EXPECT_EQ(commandsFrom("OPEN", c.keys, c.prepare), c.commands);
    }
}

TEST_F(DialogKeysTest, ALetterAloneIsAMnemonicOnlyWhereTheFocusTakesNoCharacters) {
    std::string typed;
    step([](platform::HeadlessBackend& b) { b.text("o"); }); // into the edit
    // The first letter has reached the edit by now and is read back before the focus moves. The
    // second one is typed on a button and clicks "&Open", which ends the dialog with IDOK; that is
    // why no step presses Escape.
    step([&](platform::HeadlessBackend& b) {
        char text[16];
        GetDlgItemText(dialog(), kNameEditId, text, sizeof text);
        typed = text;
        SetFocus(item(IDCANCEL));
        b.text("o"); // on the Cancel button
    });
    EXPECT_EQ(run("OPEN"), IDOK);
    EXPECT_EQ(typed, "o");
}

TEST_F(DialogKeysTest, AFocusedPushButtonLooksLikeTheDefaultOne) {
    struct Looks {
        bool open = false, cancel = false;
    };
    // WM_GETDLGCODE makes a button describe itself, and DLGC_DEFPUSHBUTTON is set while it has the
    // default look. Asking both buttons together shows whether the look moved or was merely added.
    const auto looks = [] {
        const auto isDefault = [](int id) {
            return (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
        };
        return Looks{isDefault(IDOK), isDefault(IDCANCEL)};
    };
    // Each step notes the looks before it moves the focus on, so the entries stand for the focus
    // on the edit, Open, Cancel and the edit again. The expected arrays below use the same order:
    // Open loses the look only in entry 2, where Cancel has it.
    std::vector<Looks> seen;
    std::uint32_t openFrameOnCancel = 0, cancelFrameOnCancel = 0;
    step([&](platform::HeadlessBackend& b) {
        seen.push_back(looks());
        SetFocus(item(kFileListId));
        b.key(VK_TAB); // to Open
    });
    step([&](platform::HeadlessBackend& b) {
        seen.push_back(looks());
        b.key(VK_TAB); // to Cancel
    });
    step([&](platform::HeadlessBackend& b) {
        seen.push_back(looks());
        // The default button's second black line runs just inside its border.
        openFrameOnCancel = pixel(item(IDOK), 5, 1);
        cancelFrameOnCancel = pixel(item(IDCANCEL), 5, 1);
        b.key(VK_TAB); // to the edit: the default look goes back to Open
    });
    step([&](platform::HeadlessBackend& b) {
        seen.push_back(looks());
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    ASSERT_EQ(seen.size(), 4u);
    const bool open[] = {true, true, false, true};
    const bool cancel[] = {false, false, true, false};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].open, open[i]) << i;
        EXPECT_EQ(seen[i].cancel, cancel[i]) << i;
    }
    // Both pixels were read while Cancel had the focus: black is the default button's inner line,
    // white shows that Open was drawn without it.
    EXPECT_EQ(cancelFrameOnCancel, 0x000000u);
    EXPECT_EQ(openFrameOnCancel, 0xFFFFFFu) << "the plain button's highlight";
}

} // namespace
