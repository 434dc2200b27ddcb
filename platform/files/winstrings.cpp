#include "files/winstrings.h"

#include "files/utf8.h"

#include <cstring>
#include <string_view>

namespace {

// A character never takes more than four bytes; looking no further keeps every step inside
// the string, whose end is the terminator.
constexpr std::size_t kLongestCharacter = 4;

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

int lstrlen(LPCSTR lpString) {
    return lpString ? static_cast<int>(std::strlen(lpString)) : 0;
}

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr || lpString2 == nullptr)
        return nullptr;
    return std::strcpy(lpString1, lpString2);
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
    if (lpString1 == nullptr || lpString2 == nullptr)
        return nullptr;
    return std::strcat(lpString1, lpString2);
}

LPSTR AnsiNext(LPCSTR lpCurrentChar) {
    if (lpCurrentChar == nullptr)
        return nullptr;
    const std::string_view ahead(lpCurrentChar, ::strnlen(lpCurrentChar, kLongestCharacter));
    return const_cast<LPSTR>(lpCurrentChar + platform::utf8::characterLength(ahead));
}

// A character ends just before lpCurrentChar: either a well-formed sequence that ends exactly
// there, found by walking back over continuation bytes, or the single byte before it.
LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrentChar) {
    if (lpStart == nullptr || lpCurrentChar == nullptr || lpCurrentChar <= lpStart)
        return const_cast<LPSTR>(lpStart);
    for (std::size_t back = 1; back <= kLongestCharacter; ++back) {
        if (static_cast<std::size_t>(lpCurrentChar - lpStart) < back)
            break;
        LPCSTR candidate = lpCurrentChar - back;
        if (platform::utf8::sequenceLength({candidate, back}) == back)
            return const_cast<LPSTR>(candidate);
        if (!isContinuation(*candidate))
            break;
    }
    return const_cast<LPSTR>(lpCurrentChar - 1);
}
