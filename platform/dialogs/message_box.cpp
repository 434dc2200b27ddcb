// MessageBox: a modal dialog made from a template of its own, sized to its text.
#include "controls/wincontrols.h"
#include "core/layer.h"
#include "core/window.h"
#include "core/window_creation.h"
#include "core/winmessages.h"
#include "core/winsound.h"
#include "core/winwindows.h"
#include "dialogs/dialog_box.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/dialog_units.h"
#include "dialogs/message_lines.h"
#include "dialogs/windialogs.h"
#include "gdi/icon_image.h"
#include "gdi/name_text.h"
#include "gdi/uifont.h"
#include "gdi/wingdi.h"
#include "gdi/winicons.h"
#include "paint/winpaint.h"

#include <algorithm>

namespace platform {

namespace {

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kIconStyle = WS_CHILD | WS_VISIBLE;
// The box's icon, a class of its own: the layer's icons have no name a STATIC can load them by.
constexpr char kIconClassName[] = "MessageBoxIcon";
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

// The widest a line of the text may be, and the most lines, so that the box fits the screen.
int textWidthOnScreen(const DialogUnits& units, int left) {
    const UiFont& font = UiFont::fromResources();
    const int chrome =
        2 * DialogFrameThickness(kBoxStyle) + units.toPixelsX(left) + units.toPixelsX(kMarginX);
    return std::max(
        std::min(kMostLineCharacters * font.averageCharWidth(), screenExtent().width - chrome),
        font.averageCharWidth());
}

int linesOnScreen(const DialogUnits& units) {
    const int chrome = 2 * DialogFrameThickness(kBoxStyle) + DialogCaptionHeight(kBoxStyle) +
                       units.toPixelsY(kButtonGap + kButtonHeight + 2 * kMarginY);
    return (screenExtent().height - chrome) / units.toPixelsY(kLine);
}

// The box centred over the owner's client area (the screen without one).
void centre(DialogTemplate& box, const DialogUnits& units, HWND owner) {
    const int frame = DialogFrameThickness(kBoxStyle);
    const int caption = DialogCaptionHeight(kBoxStyle);
    const Extent room = roomOf(owner);
    const int width = units.toPixelsX(box.cx) + 2 * frame;
    const int height = units.toPixelsY(box.cy) + 2 * frame + caption;
    box.x = MulDivRounded((room.width - width) / 2 + frame, 4, units.baseX);
    box.y = MulDivRounded((room.height - height) / 2 + frame + caption, 8, units.baseY);
}

// The box's template: the icon, if any, at the left; the lines of the text one below the other
// beside it; OK under them in the middle.
DialogTemplate boxTemplate(std::string_view text, std::string caption, bool icon, HWND owner) {
    const UiFont& font = UiFont::fromResources();
    const DialogUnits units = DialogUnits::of(font);
    const int iconWidth = icon ? unitsCovering(kIconSize, units.baseX, 4) : 0;
    const int iconHeight = icon ? unitsCovering(kIconSize, units.baseY, 8) : 0;
    const int left = kMarginX + (icon ? iconWidth + kMarginX : 0);
    const std::vector<std::string> lines =
        MessageLines(text, textWidthOnScreen(units, left), linesOnScreen(units));

    int textWidth = nameWidth(caption) + 2 * font.averageCharWidth() - units.toPixelsX(left);
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, nameWidth(line));
    const int textUnits = std::max(unitsCovering(textWidth, units.baseX, 4), kButtonWidth);
    const int textHeight = static_cast<int>(lines.size()) * kLine;
    const int bodyHeight = std::max(textHeight, iconHeight);
    DialogTemplate box;
    box.style = kBoxStyle;
    box.caption = std::move(caption);
    box.cx = left + textUnits + kMarginX;
    box.cy = kMarginY + bodyHeight + kButtonGap + kButtonHeight + kMarginY;
    if (icon)
        box.items.push_back(
            {kIconClassName, -1, "", kMarginX, kMarginY, iconWidth, iconHeight, kIconStyle});
    const int textTop = kMarginY + (bodyHeight - textHeight) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
        box.items.push_back({"STATIC", -1, lines[i], left, textTop + static_cast<int>(i) * kLine,
                             textUnits, kLine, kTextStyle});
    box.items.push_back({"BUTTON", IDOK, "OK", (box.cx - kButtonWidth) / 2,
                         kMarginY + bodyHeight + kButtonGap, kButtonWidth, kButtonHeight,
                         kButtonStyle});
    centre(box, units, owner);
    return box;
}

// The exclamation mark, on the box's white.
LRESULT iconProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    if (const HDC hdc = BeginPaint(hwnd, &ps)) {
        DrawIcon(hdc, 0, 0, LoadIcon(HINSTANCE{}, IDI_EXCLAMATION));
        EndPaint(hwnd, &ps);
    }
    return 0;
}

bool registerIconClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = iconProcedure;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kIconClassName;
    return RegisterLayerClass(wc);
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
    // Of the icons, the exclamation mark alone is drawn; any other type shows none.
    const bool icon = (uType & MB_ICONMASK) == MB_ICONEXCLAMATION;
    if (icon && !platform::registerIconClass())
        return 0;
    const platform::DialogTemplate box =
        platform::boxTemplate(lpText ? lpText : "", lpCaption ? lpCaption : "Error", icon, owner);
    MessageBeep(uType & MB_ICONMASK);
    const int result = platform::RunModalDialog(window ? window->instance : HINSTANCE{}, box, owner,
                                                platform::messageBoxProcedure);
    return result == IDOK ? IDOK : 0;
}
