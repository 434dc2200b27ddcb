// Resources compiled into the executable, found by type and name without regard to case.
// A locked resource stays at its address, unchanged, for the life of the process.
#pragma once

#include "base/wintypes.h"

// The instance handle that the start-up code passes to the program.
constexpr HINSTANCE kProgramInstance{1};

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
const void* LockResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
