// The basic types of the windowing layer, with the widths the program was written for:
// WORD and WPARAM are 16 bits, LONG and LPARAM 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using WPARAM = WORD;
using LPARAM = LONG;
using LRESULT = LONG;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr WORD LOWORD(LONG value) {
    return static_cast<WORD>(static_cast<DWORD>(value) & 0xFFFF);
}
constexpr WORD HIWORD(LONG value) {
    return static_cast<WORD>(static_cast<DWORD>(value) >> 16);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A handle is a 16-bit number into the layer's table of its kind, so that a window fits into
// LOWORD(lParam) as the program expects. Each kind is its own type: an HWND cannot be passed
// where an HMENU goes. Zero is the null handle of every kind.
//
// A kind may belong to a wider family that shares its table: a bitmap and a brush are both GDI
// objects. A member converts to its family's handle implicitly (SelectObject(hdc, hBitmap)), the
// family handle to a member only when asked for ((HBRUSH)GetStockObject(WHITE_BRUSH)).
template <class Kind, class Family = Kind> struct Handle {
    WORD value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(WORD number) : value(number) {}

    template <class Wider>
    requires(std::is_same_v<Wider, Family> &&
             !std::is_same_v<Kind, Family>) constexpr explicit Handle(Handle<Wider> member)
        : value(member.value) {}

    template <class Wider>
    requires(std::is_same_v<Wider, Family> && !std::is_same_v<Kind, Family>) constexpr
    operator Handle<Wider>() const {
        return Handle<Wider>(value);
    }

    constexpr explicit operator bool() const { return value != 0; }
    constexpr explicit operator WORD() const { return value; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using HINSTANCE = Handle<struct InstanceKind>;
using HRSRC = Handle<struct ResourceInfoKind>;
using HGLOBAL = Handle<struct GlobalKind>;
using HWND = Handle<struct WindowKind>;
using HMENU = Handle<struct MenuKind>;
using HDC = Handle<struct DeviceContextKind>;
using HGDIOBJ = Handle<struct GdiObjectKind>;
using HBITMAP = Handle<struct BitmapKind, struct GdiObjectKind>;
using HBRUSH = Handle<struct BrushKind, struct GdiObjectKind>;
using HICON = Handle<struct IconKind>;
using HCURSOR = Handle<struct CursorKind>;
using HACCEL = Handle<struct AcceleratorKind>;
using HDROP = Handle<struct DropKind>;
