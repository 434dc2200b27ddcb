#include "glyphs/paintview.h"

#include "glyphs/charcode.h"
#include "glyphs/drawbitmap.h"
#include "glyphs/linebitmap.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/bytestream.h"

static BYTESTREAM fp;

// Assembles screen line nline from its line table entry and draws it. The file is read by the
// layout's rules; a read that meets the end of the file (the file shrank since the layout, or is
// gone) ends the screen line, so nothing stale is shown.
static void PaintLine(HDC hdc, int nline) {
    char ch1, ch2;
    for (int i = 0; i < cbBits; i++)
        Bits[i] = 0;
    index = 0;
    SeekByteStream(fp, fpLine[nTopLine + nline]);
    for (int nchar = 0; nchar < nCharPerLine; nchar++) {
        int b = ReadByte(fp);
        if (b == -1 || b == 0x0D)
            break;
        ch1 = static_cast<char>(b);
        if (b >= 0xA1) {
            b = ReadByte(fp);
            if (b == -1)
                break;
            ch2 = static_cast<char>(b);
        } else {
            map(&ch1, &ch2);
        }
        getbitmap(order(ch1, ch2));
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
        fp = OpenByteStream(FileName);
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
