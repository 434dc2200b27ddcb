/*
 * Copies the bitmap unscaled through a temporary memory context, its size first converted to
 * logical units; deleting that context also releases the bitmap for the caller to delete.
 */
#include "glyphs/drawbitmap.h"

void DrawBitmap(HDC hdc, HBITMAP hBitmap, int xStart, int yStart) {
    BITMAP bm;
    POINT ptSize, ptOrg;
    HDC hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, hBitmap);
    GetObject(hBitmap, sizeof(BITMAP), &bm);
    ptSize.x = bm.bmWidth;
    ptSize.y = bm.bmHeight;
    DPtoLP(hdc, &ptSize, 1);
    ptOrg.x = 0;
    ptOrg.y = 0;
    DPtoLP(hdcMem, &ptOrg, 1);
    BitBlt(hdc, xStart, yStart, ptSize.x, ptSize.y, hdcMem, ptOrg.x, ptOrg.y, SRCCOPY);
    DeleteDC(hdcMem);
}
