// Device contexts, brushes, stock objects and drawing. Every device context keeps the default
// mapping: one logical unit per pixel, y growing downwards.
#pragma once

#include "base/wincolours.h"
#include "base/wingeometry.h"
#include "base/wintypes.h"

// What GetPixel gives outside the clip region.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Stock objects of GetStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Brush styles of LOGBRUSH.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    int lbHatch = 0;
};

// A device context of the window's client area, clipped to it (and to its parents'). A child
// window's DC draws into its top-level window's pixels.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// A memory DC: it draws into the bitmap selected into it, a 1 x 1 one until another is selected.
HDC CreateCompatibleDC(HDC hdc);
// Refused for DCs of windows, which go back with ReleaseDC or EndPaint.
BOOL DeleteDC(HDC hdc);

HGDIOBJ GetStockObject(int fnObject);
HBRUSH CreateSolidBrush(COLORREF crColor);
// Gives the object of the same kind selected before, or null when the object cannot be
// selected (a bitmap into a window DC, or one already selected into another DC).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
// Refuses stock objects and objects still selected into a DC.
BOOL DeleteObject(HGDIOBJ hObject);
// Copies at most cbBuffer bytes of a BITMAP or LOGBRUSH and gives the number copied.
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);

BOOL DPtoLP(HDC hdc, LPPOINT lpPoints, int nCount);
BOOL LPtoDP(HDC hdc, LPPOINT lpPoints, int nCount);

BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
            int nYSrc, DWORD dwRop);
// PATCOPY and PATINVERT use the brush selected into the DC.
BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop);
int FillRect(HDC hDC, LPCRECT lprc, HBRUSH hbr);
COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor);
COLORREF GetPixel(HDC hdc, int nXPos, int nYPos);
