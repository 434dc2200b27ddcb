// Loading icons and cursors, and drawing icons.
#include "core/layer_context.h"
#include "gdi/winicons.h"
#include "gdi/device_context.h"
#include "gdi/ico_file.h"
#include "gdi/icon_image.h"
#include "gdi/own/gdi_state.h"
#include "resources/resources.h"

using platform::CurrentLayer;
using platform::Layer;

namespace {

// The cursor IDs from first to last are consecutive, so LoadCursor can turn one into a handle by
// subtraction, and SetCursor can check a handle against the same two bounds.
constexpr WORD kFirstSystemCursor = 32512; // IDC_ARROW
constexpr WORD kLastSystemCursor = 32514;  // IDC_WAIT

// Gives nothing when the resource cannot be locked or ParseIcoFile rejects its bytes. The pixels
// are copied into the image, so it does not depend on the resource's memory afterwards.
std::optional<platform::IconImage> decodeResource(HINSTANCE instance, HRSRC resource) {
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, resource)));
    if (bytes == nullptr)
        return std::nullopt;
    const auto parsed = platform::ParseIcoFile({bytes, SizeofResource(instance, resource)});
    if (!parsed)
        return std::nullopt;
    platform::IconImage image;
    image.pixels = parsed->pixels;
    return image;
}

// Mixes each colour channel by the alpha of `over`; adding 127 before dividing by 255 rounds to
// the nearest value. With alpha 128, a top of 200 and a bottom of 100, that is (25600 + 12700 +
// 127) / 255 = 150. The top byte of the result stays 0.
std::uint32_t blended(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t alpha = over >> 24;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t top = (over >> shift) & 0xFF;
        const std::uint32_t bottom = (under >> shift) & 0xFF;
        result |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

} // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpIconName == nullptr)
        return nullptr;
    // Numbered icons are the system's; the program names its own.
    if (!hInstance || IS_INTRESOURCE(lpIconName))
        return lpIconName == IDI_EXCLAMATION ? GdiOf(*layer).exclamationIcon
                                             : GdiOf(*layer).applicationIcon;
    const HRSRC resource = FindResource(hInstance, lpIconName, "ICON");
    if (!resource)
        return GdiOf(*layer).applicationIcon;
    // Keyed by the resource handle, so loading the same icon again gives the same HICON instead of
    // adding another image to the table.
    if (const auto known = GdiOf(*layer).loadedIcons.find(resource.value);
        known != GdiOf(*layer).loadedIcons.end())
        return known->second;
    const auto image = decodeResource(hInstance, resource);
    // A failed decode is not remembered in loadedIcons: the next call for this resource tries
    // again.
    if (!image)
        return GdiOf(*layer).applicationIcon;
    const HICON icon(GdiOf(*layer).icons.add(std::make_unique<platform::IconImage>(*image)));
    GdiOf(*layer).loadedIcons.emplace(resource.value, icon);
    return icon;
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (CurrentLayer() == nullptr || hInstance || !IS_INTRESOURCE(lpCursorName))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(lpCursorName));
    if (id < kFirstSystemCursor || id > kLastSystemCursor)
        return nullptr;
    // Handles start at 1 so that 0 stays free for null: ID 32513 gives handle 2.
    return HCURSOR(static_cast<WORD>(id - kFirstSystemCursor + 1));
}

HCURSOR SetCursor(HCURSOR hCursor) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    const HCURSOR previous = GdiOf(*layer).cursor;
    // Anything outside 1 to 3 leaves both the stored cursor and the backend alone, and the
    // previous cursor is still returned.
    if (hCursor.value >= 1 && hCursor.value <= kLastSystemCursor - kFirstSystemCursor + 1) {
        GdiOf(*layer).cursor = hCursor;
        // The backend's values start at 0, one below the handles.
        layer->backend().setCursor(static_cast<platform::Backend::Cursor>(hCursor.value - 1));
    }
    return previous;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return FALSE;
    const auto* icon = GdiOf(*layer).icons.find(hIcon.value);
    const auto target = platform::ResolveTarget(hDC);
    if (icon == nullptr || !target)
        return FALSE;
    for (int row = 0; row < platform::kIconSize; ++row)
        for (int column = 0; column < platform::kIconSize; ++column) {
            const std::uint32_t pixel = icon->pixels[row * platform::kIconSize + column];
            const POINT at{x + column, y + row};
            if ((pixel >> 24) == 0)
                continue;
            // Pixels the target cannot read are skipped, so an icon partly or wholly outside it
            // still makes the call return TRUE.
            if (const auto under = target->pixelAt(at))
                target->setPixel(at, blended(pixel, *under));
        }
    return TRUE;
}
