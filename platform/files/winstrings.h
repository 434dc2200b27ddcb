// Strings as the program handles them. A character may take several bytes: names on this system
// are UTF-8, and AnsiNext and AnsiPrev step over whole UTF-8 characters.
#pragma once

#include "base/wintypes.h"

int lstrlen(LPCSTR lpString);
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
// Gives lpString1, so appends can be chained.
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);

// The next character's position; at the terminator, the terminator itself.
LPSTR AnsiNext(LPCSTR lpCurrentChar);
// The previous character's position; at the start, the start itself.
LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrentChar);
