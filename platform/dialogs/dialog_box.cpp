// DialogBox and its modal loop, and EndDialog.
#include "dialogs/dialog_box.h"

#include "core/layer.h"
#include "core/window.h"
#include "core/window_tree.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_navigation.h"
#include "dialogs/dialog_state.h"
#include "dialogs/windialogs.h"
#include "resources/templates.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

using platform::DialogStateOf;
using platform::Window;
using platform::WindowOf;

namespace {

// The window a dialog is modal for, and what to give back to it afterwards.
struct Owner {
    HWND window;
    HWND focusBefore;
    bool disabledHere = false; // it was enabled before
};

void raise(HWND hwnd) {
    platform::Backend* backend = platform::RunningBackend();
    if (const Window* window = WindowOf(hwnd); window && backend)
        backend->raiseWindow(window->native);
}

// A procedure that answers WM_INITDIALOG with TRUE leaves the focus to the dialog manager.
void initialise(HWND dialog) {
    const HWND first = platform::FirstTabStop(dialog);
    if (!SendMessage(dialog, WM_INITDIALOG, first.value, 0))
        return;
    // The procedure may have hidden or disabled controls.
    if (const HWND target = platform::FirstTabStop(dialog))
        platform::FocusControl(target);
}

// As a dialog becoming active does in Windows: unless the procedure put the focus on one of the
// dialog's controls, it goes to the first tab stop (the startup box answers WM_INITDIALOG with
// FALSE and sets none, yet its Continue takes the space bar).
void takeFocus(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus && focus != dialog && platform::TopLevelWindowOf(focus) == dialog)
        return;
    if (const HWND first = platform::FirstTabStop(dialog))
        platform::FocusControl(first);
}

bool running(HWND dialog) {
    const platform::DialogState* state = DialogStateOf(dialog);
    return state != nullptr && !state->ended;
}

void runModalLoop(HWND dialog) {
    MSG msg;
    while (running(dialog)) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The program's own loop has to see the quit as well.
            if (platform::LayerRunning() && msg.message == WM_QUIT)
                PostQuitMessage(msg.wParam);
            return;
        }
        if (!platform::HandleDialogKey(dialog, msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        platform::UpdateDefaultButtonLook(dialog);
    }
}

// The owner gets back the focus (where it was before, when that can still have it) and comes
// to the front; an owner not yet shown is left for its own ShowWindow to do that.
void giveBack(const Owner& owner) {
    const Window* window = WindowOf(owner.window);
    if (window == nullptr || !window->visible)
        return;
    const Window* before = WindowOf(owner.focusBefore);
    const bool backToBefore = before && platform::IsWithin(*before, owner.window) &&
                              IsWindowVisible(owner.focusBefore) &&
                              IsWindowEnabled(owner.focusBefore);
    SetFocus(backToBefore ? owner.focusBefore : owner.window);
    raise(owner.window);
}

} // namespace

namespace platform {

HWND TopLevelWindowOf(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    return window ? TopLevelOf(*window).handle : HWND{};
}

int RunModalDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND ownerWindow,
                   DLGPROC procedure) {
    if (!LayerRunning())
        return -1;
    Owner owner{TopLevelWindowOf(ownerWindow), GetFocus()};
    const HWND dialog = BuildDialog(instance, dialogTemplate, owner.window, procedure);
    if (!dialog)
        return -1;
    initialise(dialog);
    if (owner.window && running(dialog))
        owner.disabledHere = !EnableWindow(owner.window, FALSE);
    if (running(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        raise(dialog);
        takeFocus(dialog);
        UpdateDefaultButtonLook(dialog);
        runModalLoop(dialog);
    }
    DialogState* state = DialogStateOf(dialog);
    const int result = state ? state->result : 0;
    if (!LayerRunning())
        return result;
    if (state != nullptr)
        state->ended = true; // its loop is over already
    // The owner is enabled before the dialog goes, so that the focus can fall back to it.
    if (owner.disabledHere)
        EnableWindow(owner.window, TRUE);
    DestroyWindow(dialog);
    giveBack(owner);
    return result;
}

} // namespace platform

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc) {
    const auto dialogTemplate = platform::LoadDialogTemplate(hInstance, lpTemplateName);
    if (!dialogTemplate)
        return -1;
    return platform::RunModalDialog(hInstance, *dialogTemplate, hWndParent, lpDialogFunc);
}

void EndDialog(HWND hDlg, int nResult) {
    platform::DialogState* state = DialogStateOf(hDlg);
    if (state == nullptr)
        return;
    state->ended = true;
    state->result = nResult;
    // Wakes the modal loop when nothing else is on its way.
    PostMessage(hDlg, WM_NULL, 0, 0);
}
