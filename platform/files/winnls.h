// Text from one code page to another, as Windows converts it, through UTF-16: the file's GB2312
// (code page 936, read here as GB2312 alone) and UTF-8, the system's text for names, the
// clipboard and input methods.
#pragma once

#include "base/wintypes.h"

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

constexpr UINT CP_GB2312 = 936;
constexpr UINT CP_UTF8 = 65001;
// Fail on a sequence that is no character of the code page, rather than give U+FFFD for it.
constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;

// Converts cbMultiByte bytes (-1: up to and with the terminating NUL) into at most cchWideChar
// UTF-16 units; with cchWideChar 0, only counts them. Without MB_ERR_INVALID_CHARS each byte that
// begins no character gives U+FFFD and the conversion goes on after it. Returns the units written
// or needed; 0 on failure: an unknown code page, an invalid sequence with the flag, no room.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// Converts cchWideChar UTF-16 units (-1: with the terminating NUL) into at most cbMultiByte
// bytes; with cbMultiByte 0, only counts them. A character the code page has no code for gives
// lpDefaultChar ("?" when null) and sets *lpUsedDefaultChar. Returns the bytes written or needed;
// 0 on failure.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar);
