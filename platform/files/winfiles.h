// Whether a file exists, and its fully qualified path.
#pragma once

#include "base/wintypes.h"

#include <climits>

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_EXIST = 0x4000;
// Ours, not Windows': the name is one the system gave (a listed file, a name from the command
// line), so it is taken as it is: only / separates and "~" is a name like any other.
constexpr UINT OF_SYSTEMNAME = 0x0080;

struct OFSTRUCT {
    BYTE cBytes = 0;
    BYTE fFixedDisk = 0;
    WORD nErrCode = 0;
    BYTE reserved[4] = {};
    char szPathName[PATH_MAX] = {}; // any path the system gives
};
using LPOFSTRUCT = OFSTRUCT*;

// With OF_EXIST: -1 unless lpFileName, resolved against the current directory, names a regular
// file this process can read; then szPathName holds its full path and nothing is left open.
// Both \ and / separate directories, and "~" or "~/" at the start is the home directory, except
// with OF_SYSTEMNAME. The full path has no "." or ".." in it; a file whose full path would not
// fit szPathName is refused. Gives 0 for a file that exists; otherwise nErrCode holds the DOS
// error code (2 file not found, 3 path not found, 5 access denied) and szPathName is left as it
// was. Only the existence test is offered: a style without OF_EXIST gives -1.
int OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT wStyle);
