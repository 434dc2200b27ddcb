/*
 * Sorts a dialog's key messages into focus moves, button commands and mnemonics, and reports
 * whether the key was used up. HandleDialogKey turns away messages for windows outside the dialog;
 * for plain keys and characters it then asks the target by WM_GETDLGCODE what it keeps for itself.
 * Letters end in ChooseByMnemonic, which reads the labels afresh on a call, so changed texts and
 * states need no bookkeeping.
 */
#include "dialogs/dialog_keys.h"

#include "backend/virtualkeys.h"
#include "controls/wincontrols.h"
#include "core/window.h"
#include "core/window_tree.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_navigation.h"
#include "dialogs/windialogs.h"
#include "gdi/uifont.h"
#include "core/winwindows.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

char upper(char c) {
    // toupper is undefined for negative values other than EOF, which a plain char from 0x80 up may
    // be.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The letter a control's label marks with '&', if the control is one whose label counts: a
// button, or a static that shows text and takes '&' as the mark.
std::optional<char> mnemonicOf(HWND control) {
    const Window* window = WindowOf(control);
    if (window == nullptr || !window->visible || !TakesInput(*window))
        return std::nullopt;
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    const DWORD style = window->style;
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so the comparison lets through just these
    // text types.
    const bool textStatic =
        (code & DLGC_STATIC) && (style & SS_TYPEMASK) <= SS_RIGHT && !(style & SS_NOPREFIX);
    if (!(code & DLGC_BUTTON) && !textStatic)
        return std::nullopt;
    // The extra byte holds the terminating null that GetWindowText writes.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    GetWindowText(control, text.data(), static_cast<int>(text.size()));
    const MnemonicLabel label = parseMnemonic(text.c_str());
    if (label.underline < 0)
        return std::nullopt;
    return upper(label.text[static_cast<std::size_t>(label.underline)]);
}

void choose(HWND dialog, HWND control) {
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
        SendDialogCommand(dialog, GetDlgCtrlID(control), control);
        return;
    }
    if (const HWND next = NextTabStop(dialog, control, false))
        FocusControl(next);
}

LRESULT codeOfFocus(const MSG& msg, HWND dialog) {
    // The dialog itself is not asked and counts as keeping no key; a control is told which key it
    // is about.
    return msg.hwnd == dialog ? 0 : SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, 0);
}

bool handleKeyDown(HWND dialog, const MSG& msg) {
    const LRESULT code = codeOfFocus(msg, dialog);
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        // The focus may be in a window nested inside a control, while NextTabStop knows only the
        // dialog's direct children. A negative GetKeyState means that Shift is down.
        if (const HWND next =
                NextTabStop(dialog, ControlHolding(dialog, msg.hwnd), GetKeyState(VK_SHIFT) < 0))
            FocusControl(next);
        return true;
    case VK_RETURN:
        PressDefaultButton(dialog);
        return true;
    case VK_ESCAPE:
        SendDialogCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    default:
        return false;
    }
}

bool isMnemonicCharacter(WPARAM code) {
    return code < 0x80 && std::isalnum(static_cast<unsigned char>(code));
}

// The virtual-key codes of the letters and digits are their upper-case characters; those of
// F1 to F12 happen to be lower-case letters.
bool isMnemonicKey(WPARAM key) {
    // A test with isalnum would take F1, 0x70, for the letter 'p'.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

bool ChooseByMnemonic(HWND dialog, char letter) {
    const Window* window = WindowOf(dialog);
    if (window == nullptr)
        return false;
    // A copy, because mnemonicOf sends messages, and their handlers may change the dialog's
    // children during the search.
    const std::vector<HWND> controls = window->children;
    const HWND focused = ControlHolding(dialog, GetFocus());
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == focused)
            start = i + 1;
    // With the focus on control 1 of four, start is 2 and the order is 2, 3, 0, 1: the focused
    // control comes last. Without a focused control the search begins at 0.
    for (std::size_t step = 0; step < controls.size(); ++step) {
        const HWND control = controls[(start + step) % controls.size()];
        if (mnemonicOf(control) == upper(letter)) {
            choose(dialog, control);
            return true;
        }
    }
    return false;
}

bool HandleDialogKey(HWND dialog, const MSG& msg) {
    const Window* target = WindowOf(msg.hwnd);
    if (target == nullptr || !IsWithin(*target, dialog))
        return false;
    switch (msg.message) {
    case WM_KEYDOWN:
        return handleKeyDown(dialog, msg);
    case WM_SYSKEYDOWN:
        return isMnemonicKey(msg.wParam) && ChooseByMnemonic(dialog, static_cast<char>(msg.wParam));
    case WM_CHAR:
        // A letter typed where no control takes characters works as with Alt.
        return isMnemonicCharacter(msg.wParam) &&
               !(codeOfFocus(msg, dialog) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
               ChooseByMnemonic(dialog, static_cast<char>(msg.wParam));
    default:
        return false;
    }
}

} // namespace platform
