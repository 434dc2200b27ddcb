// MessageBox: a modal dialog made from a template of its own, sized to its text.
#include "controls/wincontrols.h"
#include "core/layer.h"
#include "core/window.h"
#include "dialogs/dialog_box.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/dialog_units.h"
#include "dialogs/message_lines.h"
#include "dialogs/windialogs.h"
#include "gdi/name_text.h"
#include "gdi/uifont.h"
#include "system/winmessages.h"
#include "system/winsound.h"
#include "system/winwindows.h"

#include <algorithm>

namespace platform {

namespace {

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// In dialog units.
constexpr int kMarginX = 8, kMarginY = 6;
constexpr int kLine = 8; // one line of the UI font
constexpr int kButtonGap = 6;
constexpr int kButtonWidth = 40, kButtonHeight = 14;
// A line of the text holds at most this many average characters, as wide as reads well.
constexpr int kMostLineCharacters = 60;

// The fewest units that cover `pixels`.
int unitsCovering(int pixels, int base, int perBase) {
    int units = (pixels * perBase + base - 1) / base;
    while (MulDivRounded(units, base, perBase) < pixels)
        ++units;
    return units;
}

struct Extent {
    int width = 0, height = 0;
};

Extent screenExtent() {
    const Backend* backend = RunningBackend();
    return backend ? Extent{backend->screenWidth(), backend->screenHeight()} : Extent{};
}

Extent roomOf(HWND owner) {
    if (!owner)
        return screenExtent();
    RECT client;
    GetClientRect(owner, &client);
    return {client.right, client.bottom};
}

// The box's template: its lines of text one below the other, OK under them in the middle, the
// whole centred over the owner's client area (the screen without one).
DialogTemplate boxTemplate(std::string_view text, std::string caption, HWND owner) {
    const UiFont& font = UiFont::fromResources();
    const DialogUnits units = DialogUnits::of(font);
    const int frame = DialogFrameThickness(kBoxStyle);
    const int chrome = 2 * (frame + units.toPixelsX(kMarginX));
    const Extent screen = screenExtent();
    const int width =
        std::max(std::min(kMostLineCharacters * font.averageCharWidth(), screen.width - chrome),
                 font.averageCharWidth());
    const int below = units.toPixelsY(kButtonGap + kButtonHeight + 2 * kMarginY);
    const int mostLines = (screen.height - 2 * frame - DialogCaptionHeight(kBoxStyle) - below) /
                          units.toPixelsY(kLine);
    const std::vector<std::string> lines = MessageLines(text, width, mostLines);

    int textWidth = nameWidth(caption) + 2 * font.averageCharWidth();
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, nameWidth(line));
    const int textUnits = std::max(unitsCovering(textWidth, units.baseX, 4), kButtonWidth);
    DialogTemplate box;
    box.style = kBoxStyle;
    box.caption = std::move(caption);
    box.cx = textUnits + 2 * kMarginX;
    const int textHeight = static_cast<int>(lines.size()) * kLine;
    box.cy = kMarginY + textHeight + kButtonGap + kButtonHeight + kMarginY;
    for (std::size_t i = 0; i < lines.size(); ++i)
        box.items.push_back({"STATIC", -1, lines[i], kMarginX,
                             kMarginY + static_cast<int>(i) * kLine, textUnits, kLine, kTextStyle});
    box.items.push_back({"BUTTON", IDOK, "OK", (box.cx - kButtonWidth) / 2,
                         kMarginY + textHeight + kButtonGap, kButtonWidth, kButtonHeight,
                         kButtonStyle});

    const Extent room = roomOf(owner);
    const int boxWidth = units.toPixelsX(box.cx) + 2 * frame;
    const int boxHeight = units.toPixelsY(box.cy) + 2 * frame + DialogCaptionHeight(kBoxStyle);
    box.x = MulDivRounded((room.width - boxWidth) / 2 + frame, 4, units.baseX);
    box.y = MulDivRounded((room.height - boxHeight) / 2 + frame + DialogCaptionHeight(kBoxStyle), 8,
                          units.baseY);
    return box;
}

// OK, Enter and Escape all close the box: it only tells.
BOOL messageBoxProcedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(hDlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

} // namespace

} // namespace platform

int MessageBox(HWND hWndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    if (!platform::LayerRunning())
        return 0;
    const HWND owner = platform::TopLevelWindowOf(hWndOwner);
    const platform::Window* window = platform::WindowOf(owner);
    const platform::DialogTemplate box =
        platform::boxTemplate(lpText ? lpText : "", lpCaption ? lpCaption : "Error", owner);
    MessageBeep(uType & MB_ICONMASK);
    const int result = platform::RunModalDialog(window ? window->instance : HINSTANCE{}, box, owner,
                                                platform::messageBoxProcedure);
    return result == IDOK ? IDOK : 0;
}
