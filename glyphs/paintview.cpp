#include "glyphs/paintview.h"

#include "glyphs/charcode.h"
#include "glyphs/drawbitmap.h"
#include "glyphs/glyphstore.h"
#include "glyphs/linebitmap.h"
#include "glyphs/secondstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/bytestream.h"
#include "text/textunit.h"

static BYTESTREAM fp;

// A marked character's cell white on red: its bits turned over.
static void InvertLastCell() {
    for (int row = 0; row < 16; row++) {
        Bits[row * cbBitsRow + index - 2] = static_cast<char>(~Bits[row * cbBitsRow + index - 2]);
        Bits[row * cbBitsRow + index - 1] = static_cast<char>(~Bits[row * cbBitsRow + index - 1]);
    }
}

// Assembles screen line nline from its line table entry and draws it. The book's file is read by
// the layout's rules; a read that meets the end of the file (it was cut short since the layout)
// ends the screen line, so nothing stale is shown.
static void PaintLine(HDC hdc, int nline) {
    char ch1, ch2;
    TEXTUNIT unit;
    for (int i = 0; i < cbBits; i++)
        Bits[i] = 0;
    index = 0;
    SeekByteStream(fp, fpLine[nTopLine + nline]);
    for (int nchar = 0; nchar < nCharPerLine; nchar++) {
        if (ReadTextUnit(FileReading, fp, &unit) != UNIT_CHAR)
            break;
        ch1 = static_cast<char>(unit.ch1);
        ch2 = static_cast<char>(unit.ch2);
        // The blobs hold no glyph of a character GB2312 lacks, nor of a code of the rows they
        // skip; the second store has those by their character.
        if (unit.bNoCode || (unit.bDouble && IsSkippedRow(unit.ch1))) {
            putglyph(FindCharGlyph(UnitCharacter(&unit)));
        } else {
            if (!unit.bDouble)
                map(&ch1, &ch2);
            getbitmap(order(ch1, ch2));
        }
        if (unit.fpStart >= fpMarkFrom && unit.fpStart < fpMarkTo)
            InvertLastCell();
    }
    HBITMAP hBitmap = CreateDIBitmap(hdc, &bmih, CBM_INIT, Bits,
                                     reinterpret_cast<const BITMAPINFO*>(&bmi), DIB_RGB_COLORS);
    DrawBitmap(hdc, hBitmap, 0, nline * yPixelPerChar);
    DeleteObject(hBitmap);
}

void PaintView(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (FileOpen) {
        fp = OpenBookStream(hBookFile);
        bmi.bmiColors[0] = myWhite;
        bmi.bmiColors[1] = myRed;
        bmi.bmiHeader = bmih;
        // Every entry down to the last, which holds the text after the last line end or wrap
        // (empty when the file ends in one); but not a partly visible line at the bottom.
        for (int nline = 0; nTopLine + nline < nTotalLine && nline < nLinePerScreen; nline++)
            PaintLine(hdc, nline);
        CloseByteStream(fp);
    }
    EndPaint(hwnd, &ps);
}
