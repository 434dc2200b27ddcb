/*
 * Turns a dialog template into a hidden window with its controls. BuildDialog registers the
 * classes, works out the window's place from dialog units, makes the window, gives it its frame
 * and its state, and then adds the controls. The program's procedure is attached last, so a dialog
 * that fails halfway is destroyed without the procedure hearing of it.
 */
#include "dialogs/dialog_build.h"

#include "base/rect_math.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/listbox.h"
#include "controls/static_control.h"
#include "controls/wincontrols.h"
#include "core/layer.h"
#include "core/window.h"
#include "core/window_creation.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_units.h"
#include "dialogs/dialog_window.h"
#include "gdi/uifont.h"
#include "nonclient/nonclient.h"
#include "core/winwindows.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace platform {

namespace {

DialogUnits systemFontUnits() {
    return DialogUnits::of(UiFont::fromResources());
}

// Moves the rectangle onto the screen; one larger than the screen keeps its top-left corner
// on it.
RECT keptOnScreen(RECT rect, int screenWidth, int screenHeight) {
    // On a screen 640 wide, 600 to 700 moves by max(-60, -600) = -60, to 540 to 640. For 0 to 800
    // it is max(-160, 0) = 0: the left edge wins when both cannot fit.
    const int dx = std::max(std::min(0, screenWidth - rect.right), -rect.left);
    const int dy = std::max(std::min(0, screenHeight - rect.bottom), -rect.top);
    return Offset(rect, dx, dy);
}

bool isButtonClass(std::string_view name) {
    constexpr std::string_view kButton = "BUTTON";
    // The lengths must match as well. The cast is needed because toupper is undefined for negative
    // char values.
    return std::ranges::equal(name, kButton, [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

// The first such button in template order wins; 0 means the template has none.
int defaultButtonOf(const DialogTemplate& dialog) {
    for (const auto& item : dialog.items)
        if (isButtonClass(item.className) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return item.id;
    return 0;
}

bool makeControls(HWND hwnd, HINSTANCE instance, const DialogTemplate& dialog) {
    const DialogUnits units = systemFontUnits();
    for (const auto& item : dialog.items) {
        const RECT place = units.toPixels(item.x, item.y, item.cx, item.cy);
        // The id is cut to 16 bits, so -1 becomes 0xFFFF; GetDlgItem compares ids the same way.
        const HWND control =
            CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                         place.left, place.top, WidthOf(place), HeightOf(place), hwnd,
                         HMENU(static_cast<WORD>(item.id)), instance, nullptr);
        if (!control)
            return false;
    }
    return true;
}

} // namespace

bool RegisterDialogClasses() {
    return RegisterDialogClass() && RegisterButtonClass() && RegisterStaticClass() &&
           RegisterEditClass() && RegisterListBoxClass();
}

RECT DialogWindowRect(const DialogTemplate& dialog, HWND owner) {
    POINT origin{0, 0};
    if (owner)
        ClientToScreen(owner, &origin);
    const RECT client = Offset(systemFontUnits().toPixels(dialog.x, dialog.y, dialog.cx, dialog.cy),
                               origin.x, origin.y);
    const int frame = DialogFrameThickness(dialog.style);
    // A client area of {100, 100, 300, 200} with a frame of 3 and a caption of 18 gives {97, 79,
    // 303, 203}.
    const RECT window{client.left - frame, client.top - frame - DialogCaptionHeight(dialog.style),
                      client.right + frame, client.bottom + frame};
    const Backend* backend = RunningBackend();
    if (backend == nullptr)
        return window;
    return keptOnScreen(window, backend->screenWidth(), backend->screenHeight());
}

HWND BuildDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC procedure) {
    if (!RegisterDialogClasses())
        return nullptr;
    // Shown by the dialog manager once it is ready, and never a child.
    const DWORD style = (dialog.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    const RECT place = DialogWindowRect(dialog, owner);
    const HWND hwnd = CreateWindowOfKind(
        NativeWindowKind::Dialog, kDialogClassName, dialog.caption.c_str(), style, place.left,
        place.top, WidthOf(place), HeightOf(place), owner, nullptr, instance, nullptr);
    if (!hwnd)
        return nullptr;
    AttachDialogFrame(hwnd, style);
    // Has to come before the controls are made, as their coordinates count from the client area
    // that the frame leaves.
    RecalculateClientArea(hwnd);
    auto state = std::make_unique<DialogState>();
    state->defaultId = defaultButtonOf(dialog);
    // Stays usable after the move below, because the window then owns the state.
    DialogState* made = state.get();
    SetWindowData(hwnd, std::move(state));
    if (!makeControls(hwnd, instance, dialog)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Only a dialog that is complete reaches the program's procedure.
    made->procedure = procedure;
    return hwnd;
}

} // namespace platform
