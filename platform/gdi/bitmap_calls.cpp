// Making device bitmaps.
#include "core/layer_context.h"
#include "gdi/winicons.h"
#include "gdi/bmp_file.h"
#include "gdi/dib.h"
#include "gdi/own/gdi_state.h"
#include "gdi/winbitmaps.h"
#include "resources/resources.h"

#include <algorithm>

using platform::CurrentLayer;
using platform::Layer;

namespace {

// The colour table follows the header, wherever the header says it ends.
std::span<const RGBQUAD> colourTableOf(const BITMAPINFO& info, int count) {
    // biSize is a byte count, so with biSize 108 the entries are read from byte 108 on.
    const auto* start = reinterpret_cast<const BYTE*>(&info) + info.bmiHeader.biSize;
    return {reinterpret_cast<const RGBQUAD*>(start), static_cast<std::size_t>(count)};
}

// The pixels of a bitmap of `size` set from `bits`, which `info` describes.
std::optional<platform::PixelBuffer> converted(const platform::DibFormat& size, const void* bits,
                                               const BITMAPINFO* info, UINT usage) {
    // Only a table of real colours is taken; DIB_PAL_COLORS would hold palette indices instead.
    if (bits == nullptr || info == nullptr || usage != DIB_RGB_COLORS)
        return std::nullopt;
    const auto format = platform::FormatOf(info->bmiHeader);
    if (!format)
        return std::nullopt;
    // Sized by the bits' own header, not by `size`, because ConvertDib writes format.width x
    // format.height pixels; that also makes clearing the buffer first unnecessary.
    platform::PixelBuffer pixels(format->width, format->height,
                                 platform::PixelBuffer::Uninitialised::Tag);
    platform::ConvertDib(*format, static_cast<const BYTE*>(bits),
                         colourTableOf(*info, format->colourCount), pixels);
    // The bits may describe another size than the bitmap made: what both share is kept.
    pixels.resize(size.width, size.height, 0);
    return pixels;
}

// Moves the pixels into the layer's object table, whose key becomes the handle.
HBITMAP addBitmap(Layer& layer, platform::PixelBuffer pixels) {
    return HBITMAP(GdiOf(layer).objects.add(
        platform::GdiObject{platform::Bitmap{std::move(pixels), nullptr}}));
}

} // namespace

// Two headers play different parts: lpbmih gives the bitmap's size, lpbmi the layout of the bits.
// A null hdc is accepted, but any other must be a DC of this layer.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpbmih, DWORD fdwInit, const void* lpbInit,
                       const BITMAPINFO* lpbmi, UINT fuUsage) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpbmih == nullptr || (hdc && DeviceContextOf(*layer, hdc) == nullptr))
        return nullptr;
    const auto format = platform::FormatOf(*lpbmih);
    if (!format)
        return nullptr;
    // Without CBM_INIT the last three arguments are not looked at, so they may be null.
    if ((fdwInit & CBM_INIT) == 0)
        return addBitmap(*layer, platform::PixelBuffer(format->width, format->height));
    auto pixels = converted(*format, lpbInit, lpbmi, fuUsage);
    return pixels ? addBitmap(*layer, std::move(*pixels)) : nullptr;
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    Layer* layer = CurrentLayer();
    // Bitmaps are found by string name only; a numeric id packed into the pointer is refused
    // before it could be read as text.
    if (layer == nullptr || !hInstance || lpBitmapName == nullptr || IS_INTRESOURCE(lpBitmapName))
        return nullptr;
    const HRSRC resource = FindResource(hInstance, lpBitmapName, "BITMAP");
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(hInstance, resource)));
    // Find, load and lock are judged together here, before the size is asked for.
    if (bytes == nullptr)
        return nullptr;
    const auto image = platform::ParseBmpFile({bytes, SizeofResource(hInstance, resource)});
    if (!image)
        return nullptr;
    platform::PixelBuffer pixels(image->width, image->height,
                                 platform::PixelBuffer::Uninitialised::Tag);
    // Both sides hold top-down rows back to back, so one straight copy fills the whole
    // uninitialised buffer.
    std::copy(image->pixels.begin(), image->pixels.end(), pixels.data());
    return addBitmap(*layer, std::move(pixels));
}

// Unlike CreateDIBitmap this needs a valid DC, though it is only checked: the pixels are 32-bit
// whatever it draws to.
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || DeviceContextOf(*layer, hdc) == nullptr || nWidth < 0 || nHeight < 0)
        return nullptr;
    BITMAPINFOHEADER header;
    header.biSize = sizeof(header);
    // A zero side becomes 1, so 0 x 20 gives a 1 x 20 bitmap; negative sides were refused above.
    header.biWidth = nWidth == 0 ? 1 : nWidth;
    header.biHeight = nHeight == 0 ? 1 : nHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    // The header exists only for this test, which applies the same limit as for other bitmaps:
    // 40000 x 10 fails, being over 32767.
    if (!platform::FormatOf(header)) // too large
        return nullptr;
    return addBitmap(*layer, platform::PixelBuffer(header.biWidth, header.biHeight));
}
