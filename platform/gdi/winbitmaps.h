// Device bitmaps and device-independent bitmaps. Device bitmaps are 32 bits a pixel; a
// device-independent bitmap of 1, 4, 8 or 24 bits a pixel becomes one through its colour table.
#pragma once

#include "base/wintypes.h"

constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    BYTE bmPlanes = 0;
    BYTE bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

#pragma pack(push, 1)
// A positive biHeight stores the rows bottom-up, a negative one top-down.
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

// The colour table follows the header and holds as many entries as the bitmap needs, however
// many this record declares: callers pass a longer record of their own.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpbmih, DWORD fdwInit, const void* lpbInit,
                       const BITMAPINFO* lpbmi, UINT fuUsage);
// Black to begin with.
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
// A device bitmap made from the program's bitmap resource (a BMP file); null when there is none.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
