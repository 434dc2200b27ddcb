// Directory listing into a dialog's list box and the selection back out of it, over POSIX
// directories: both \ and / separate directories in what the user typed, the root and the home
// directory stand in for drives.
#pragma once

#include "base/wintypes.h"

constexpr WORD DDL_READWRITE = 0x0000;
constexpr WORD DDL_DIRECTORY = 0x0010;
constexpr WORD DDL_DRIVES = 0x4000;
constexpr WORD DDL_EXCLUSIVE = 0x8000;
// Ours, not Windows': the directory in front of the pattern is one the system gave (what
// DlgDirSelectEx handed back for a folder, the folder of a full path), so no backslash inside it
// separates and "~" is a name like any other; the separator right before the pattern may be
// either.
constexpr WORD DDL_SYSTEMNAME = 0x1000;

// lpPathSpec holds a pattern, optionally behind a directory. On success the directory has become
// the current one, the list holds the matching files, then "[..]" and "[name]" for each
// subdirectory, then the drives "[-/-]" and "[-~-]"; the static shows the current directory; and
// lpPathSpec holds the pattern alone. Zero when the directory cannot be listed; lpPathSpec, the
// current directory, the list and the static are then unchanged.
// Names in the list and the directory in the static are shown readably: bytes that are not valid
// UTF-8, and control characters, as "\xNN". DDL_DIRECTORY asks for "[..]" and the
// subdirectories, DDL_DRIVES for the drives; DDL_EXCLUSIVE leaves the files out. A list box or
// static id of 0 is not filled.
int DlgDirList(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT wFiletype);

// Copies the selected entry into lpString, at most nCount bytes with the terminator. Nonzero for
// a directory ("name\") or a drive ("/" or the home directory and a separator), zero for a file,
// whose name comes back exactly as the system has it. A result that does not fit is cut between
// whole characters (and a directory still gives nonzero). Zero, with lpString untouched, when
// nothing is selected or the list box was not last filled by DlgDirList.
BOOL DlgDirSelectEx(HWND hDlg, LPSTR lpString, int nCount, int nIDListBox);
