/*
 * Draws push buttons and check boxes from a plain description of their look, knowing nothing of
 * windows or messages. Both painters work from back to front: borders and faces, then the label,
 * then the focus frame, which inverts the pixels it finds and so has to come last. Each also works
 * out a rectangle that clips the label and the focus frame, keeping them off the border or the
 * box. Nothing is remembered between calls.
 */
#include "controls/button_paint.h"

#include "base/rect_math.h"
#include "controls/edit_canvas.h"
#include "controls/static_text.h"
#include "gdi/name_text.h"

namespace platform {

namespace {

// The four lines stop one pixel short of the corners, which keep their own colour. The default
// button's second line lies one pixel further in, which makes the border the two pixels that
// PaintPushButton leaves for it.
void paintBorder(const ControlCanvas& canvas, int width, int height, bool isDefault) {
    for (const RECT corner :
         {RECT{0, 0, 1, 1}, RECT{width - 1, 0, width, 1}, RECT{0, height - 1, 1, height},
          RECT{width - 1, height - 1, width, height}})
        canvas.fill(corner, kButtonCorner);
    canvas.fill({1, 0, width - 1, 1}, kButtonBorder);
    canvas.fill({1, height - 1, width - 1, height}, kButtonBorder);
    canvas.fill({0, 1, 1, height - 1}, kButtonBorder);
    canvas.fill({width - 1, 1, width, height - 1}, kButtonBorder);
    if (isDefault)
        canvas.frame({1, 1, width - 1, height - 1}, kButtonBorder);
}

// A one-pixel highlight at the top and left, a two-pixel shadow at the bottom and right.
void paintRaised(const ControlCanvas& canvas, const RECT& face) {
    // Light and shadow meet in steps at the two shared corners. On a face from 0 to 10 the top
    // highlight covers columns 0 to 8, the outer shadow fills column 9 from row 0, and the inner
    // shadow fills column 8 from row 1.
    canvas.fill({face.left, face.top, face.right - 1, face.top + 1}, kButtonHighlight);
    canvas.fill({face.left, face.top + 1, face.left + 1, face.bottom - 1}, kButtonHighlight);
    canvas.fill({face.left, face.bottom - 1, face.right, face.bottom}, kButtonShadow);
    canvas.fill({face.left + 1, face.bottom - 2, face.right, face.bottom - 1}, kButtonShadow);
    canvas.fill({face.right - 1, face.top, face.right, face.bottom}, kButtonShadow);
    canvas.fill({face.right - 2, face.top + 1, face.right - 1, face.bottom}, kButtonShadow);
}

// Pushed in, the face is flat under a one-pixel shadow at the top and left.
void paintSunken(const ControlCanvas& canvas, const RECT& face) {
    canvas.fill({face.left, face.top, face.right, face.top + 1}, kButtonShadow);
    canvas.fill({face.left, face.top + 1, face.left + 1, face.bottom}, kButtonShadow);
}

} // namespace

void PaintPushButton(HDC hdc, int width, int height, const PushButtonLook& look) {
    const ControlCanvas canvas(hdc);
    // Below two pixels the opposite border lines would fall on each other.
    if (!canvas || width < 2 || height < 2)
        return;
    paintBorder(canvas, width, height, look.isDefault);
    // A default button of 60 by 20 gets the face {2, 2, 58, 18}.
    const int border = look.isDefault ? 2 : 1;
    const RECT face{border, border, width - border, height - border};
    canvas.fill(face, kButtonFace);
    if (look.pushed)
        paintSunken(canvas, face);
    else
        paintRaised(canvas, face);

    const UiFont& font = UiFont::fromResources();
    const MnemonicLabel parsed = parseMnemonic(look.label);
    const FittedLabel label{parsed.text, parsed.underline, false};
    const int textWidth = nameWidth(label.text, font);
    const int shift = look.pushed ? 1 : 0;
    // In a button 80 wide, a text of 30 starts at 25, or at 26 when pushed. A text wider than the
    // button gives a negative x and is clipped at both ends.
    const int x = (width - textWidth) / 2 + shift;
    const int y = (height - font.charHeight()) / 2 + shift;
    // A label as wide as the button may run over the edges, never over the border.
    DrawLabel(canvas, x, y, label, look.enabled ? kButtonText : kButtonGrayText, face);
    // An empty label has nothing to put a frame around. The frame moves with the text when the
    // button is pushed, because it is built from the same x and y.
    if (look.focused && !label.text.empty())
        canvas.focusFrame(
            Intersection(RECT{x - 2, y + 1, x + textWidth + 1, y + font.charHeight() - 1}, face));
}

void PaintCheckBox(HDC hdc, int width, int height, const CheckBoxLook& look) {
    const ControlCanvas canvas(hdc);
    if (!canvas || width < 1 || height < 1)
        return;
    canvas.fill({0, 0, width, height}, kButtonCorner);
    // In a height of 20 the box takes rows 3 to 15.
    const int top = (height - kCheckBoxSize) / 2;
    const RECT box{0, top, kCheckBoxSize, top + kCheckBoxSize};
    canvas.fill(box, look.pushed ? kButtonFace : kButtonHighlight);
    canvas.frame(box, kButtonBorder);
    // Two diagonals make the cross. Running i from 2 to 10 leaves one free pixel inside the frame,
    // and at 6 both diagonals meet in the middle pixel.
    if (look.checked)
        for (int i = 2; i < kCheckBoxSize - 2; i++) {
            canvas.fill({box.left + i, box.top + i, box.left + i + 1, box.top + i + 1},
                        kButtonBorder);
            canvas.fill({box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1},
                        kButtonBorder);
        }
    const UiFont& font = UiFont::fromResources();
    const MnemonicLabel parsed = parseMnemonic(look.label);
    const FittedLabel label{parsed.text, parsed.underline, false};
    const int x = kCheckBoxSize + 4;
    const int y = (height - font.charHeight()) / 2;
    // The text starts at 17 and its area at 15, which leaves room for the left side of the focus
    // frame and still keeps clear of the box, whose last column is 12.
    const RECT area{x - 2, 0, width, height};
    DrawLabel(canvas, x, y, label, look.enabled ? kButtonText : kButtonGrayText, area);
    if (look.focused && !label.text.empty())
        canvas.focusFrame(Intersection(
            RECT{x - 2, y + 1, x + nameWidth(label.text, font) + 1, y + font.charHeight() - 1},
            area));
}

} // namespace platform
