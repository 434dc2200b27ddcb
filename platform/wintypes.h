// The basic types of the windowing layer, with the widths the program was written for:
// WORD and WPARAM are 16 bits, LONG and LPARAM 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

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

constexpr WORD LOWORD(LONG value) { return static_cast<WORD>(static_cast<DWORD>(value) & 0xFFFF); }
constexpr WORD HIWORD(LONG value) { return static_cast<WORD>(static_cast<DWORD>(value) >> 16); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A handle is a 16-bit number into the layer's table of its kind, so that a window fits into
// LOWORD(lParam) as the program expects. Each kind is its own type: an HWND cannot be passed
// where an HMENU goes. Zero is the null handle of every kind.
template <class Kind> struct Handle {
    WORD value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(WORD number) : value(number) {}

    constexpr explicit operator bool() const { return value != 0; }
    constexpr explicit operator WORD() const { return value; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using HINSTANCE = Handle<struct InstanceKind>;
using HRSRC = Handle<struct ResourceInfoKind>;
using HGLOBAL = Handle<struct GlobalKind>;
