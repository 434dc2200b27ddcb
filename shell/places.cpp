#include "shell/places.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The file's first line: another program's file, or one of a format to come that this viewer
// cannot read, does not begin so and is not read. Each book is a line
//     book size=BYTES line=TEXTLINE reading=NAME scale=N path=PATH
// of named fields, the path last and up to the line's end, with "\n" and "\\" for a line end
// and a backslash in it. A field of another name is passed over, so a later viewer can add its
// own to a book's line, or a line of its own, without this one losing the file.
static const char szPlacesHeader[] = "vantrel places 1";
static const char szBookTag[] = "book ";
// Room for a line holding the longest path with every byte of it escaped.
constexpr int cbPlaceLine = 2 * cbFileName + 128;
// A file past this is not read further: no places file the viewer writes comes near it.
constexpr int cbPlacesRead = 16 << 20;

static char szPlacesName[cbFileName];
static HBOOKFILE hPlacesFile;
static BYTESTREAM lpPlaces;
static char szLine[cbPlaceLine + 1];
// The book of the last line read.
static char szBookPath[cbFileName];
static long long cbBookSize;
static PLACE BookPlace;
// The line of the book being kept, built apart from the lines read.
static char szKeptLine[cbPlaceLine + 1];

BOOL PlacesFileName(char lpszName[cbFileName]) {
    const char* lpszState = std::getenv("VANTREL_STATE");
    if (lpszState && std::strcmp(lpszState, "off") == 0)
        return FALSE;
    const char* lpszFolder = std::getenv("XDG_STATE_HOME");
    const char* lpszUnder = "/vantrel/places";
    // A relative folder is no folder, as the desktop's rules have it.
    if (!lpszFolder || lpszFolder[0] != '/') {
        lpszFolder = std::getenv("HOME");
        lpszUnder = "/.local/state/vantrel/places";
    }
    if (!lpszFolder || lpszFolder[0] != '/' ||
        lstrlen(lpszFolder) + lstrlen(lpszUnder) >= cbFileName)
        return FALSE;
    lstrcat(lstrcpy(lpszName, lpszFolder), lpszUnder);
    return TRUE;
}

// The next line into szLine, without its line end; FALSE at the end of the file. A line too
// long for any book is read past and left empty, so it counts as damaged.
static BOOL ReadPlaceLine(void) {
    int cbLine = 0;
    BOOL bTooLong = FALSE;
    int nByte = ReadByte(lpPlaces);
    if (nByte == -1)
        return FALSE;
    for (; nByte != -1 && nByte != '\n'; nByte = ReadByte(lpPlaces)) {
        if (StreamOffset(lpPlaces) > cbPlacesRead)
            return FALSE;
        if (cbLine == cbPlaceLine)
            bTooLong = TRUE;
        else
            szLine[cbLine++] = (char)nByte;
    }
    szLine[bTooLong ? 0 : cbLine] = '\0';
    return TRUE;
}

static void ClosePlaces(void) {
    CloseByteStream(lpPlaces);
    CloseBookFile(hPlacesFile);
    lpPlaces = nullptr;
    hPlacesFile = nullptr;
}

// The places file open after its first line; FALSE when there is none that this viewer reads.
static BOOL OpenPlaces(void) {
    if (!PlacesFileName(szPlacesName))
        return FALSE;
    hPlacesFile = OpenBookFile(szPlacesName);
    if (!hPlacesFile)
        return FALSE;
    lpPlaces = OpenBookStream(hPlacesFile);
    if (ReadPlaceLine() && std::strcmp(szLine, szPlacesHeader) == 0)
        return TRUE;
    ClosePlaces();
    return FALSE;
}

// A count of up to 18 digits, so that it fits whatever it holds.
static BOOL ReadCount(const char* lpszField, long long* lpnCount) {
    int cchDigits = 0;
    long long nCount = 0;
    for (; lpszField[cchDigits] >= '0' && lpszField[cchDigits] <= '9'; cchDigits++)
        nCount = nCount * 10 + (lpszField[cchDigits] - '0');
    if (cchDigits == 0 || cchDigits > 18 || lpszField[cchDigits] != '\0')
        return FALSE;
    *lpnCount = nCount;
    return TRUE;
}

static BOOL ReadEscapedPath(const char* lpszField) {
    int cbPath = 0;
    for (const char* lp = lpszField; *lp; lp++) {
        char ch = *lp;
        if (ch == '\\') {
            ch = *++lp == 'n' ? '\n' : *lp;
            if (ch != '\n' && ch != '\\')
                return FALSE;
        }
        if (cbPath == cbFileName - 1)
            return FALSE;
        szBookPath[cbPath++] = ch;
    }
    szBookPath[cbPath] = '\0';
    return szBookPath[0] == '/';
}

// One named field of szLine at lpszField, ended by a space; FALSE when it is damaged.
static BOOL ReadField(const char* lpszField, BOOL* lpbSize, BOOL* lpbLine) {
    if (std::strncmp(lpszField, "size=", 5) == 0)
        return *lpbSize = ReadCount(lpszField + 5, &cbBookSize);
    if (std::strncmp(lpszField, "line=", 5) == 0)
        return *lpbLine =
                   ReadCount(lpszField + 5, &BookPlace.nTextLine) && BookPlace.nTextLine >= 1;
    if (std::strncmp(lpszField, "reading=", 8) == 0)
        return ReadChoiceByName(lpszField + 8, &BookPlace.nReadChoice);
    if (std::strncmp(lpszField, "scale=", 6) == 0) {
        long long nScale;
        if (!ReadCount(lpszField + 6, &nScale) || nScale < 1 || nScale > 64)
            return FALSE;
        BookPlace.nScale = static_cast<int>(nScale);
    }
    return TRUE;
}

// szLine as a book's line, left as it was; FALSE when it is none or damaged.
static BOOL ReadBookLine(void) {
    if (std::strncmp(szLine, szBookTag, sizeof szBookTag - 1) != 0)
        return FALSE;
    BOOL bSize = FALSE, bLine = FALSE;
    BookPlace.nReadChoice = CHOOSE_AUTOMATIC;
    BookPlace.nScale = 0;
    for (char* lpField = szLine + sizeof szBookTag - 1;;) {
        if (std::strncmp(lpField, "path=", 5) == 0)
            return bSize && bLine && ReadEscapedPath(lpField + 5);
        char* lpEnd = std::strchr(lpField, ' ');
        if (!lpEnd)
            return FALSE;
        *lpEnd = '\0';
        const BOOL bRead = ReadField(lpField, &bSize, &bLine);
        *lpEnd = ' ';
        if (!bRead)
            return FALSE;
        lpField = lpEnd + 1;
    }
}

// The next book of the open places file; a damaged line is passed over.
static BOOL ReadNextBook(void) {
    while (ReadPlaceLine())
        if (ReadBookLine())
            return TRUE;
    return FALSE;
}

BOOL FindPlace(LPCSTR lpszPath, long long cbSize, PLACE* lpPlace) {
    if (!OpenPlaces())
        return FALSE;
    BOOL bFound = FALSE;
    for (int nRead = 0; !bFound && nRead < nPlacesKept && ReadNextBook(); nRead++)
        bFound = std::strcmp(szBookPath, lpszPath) == 0 && cbBookSize == cbSize;
    ClosePlaces();
    if (bFound)
        *lpPlace = BookPlace;
    return bFound;
}

static void WriteLine(HSTATEFILE hFile, LPCSTR lpszLine) {
    WriteStateFile(hFile, lpszLine, lstrlen(lpszLine));
    WriteStateFile(hFile, "\n", 1);
}

// The places file written anew: lpszFirst (null: none) first, then every book read before
// but the one at lpszPath, up to nPlacesKept in all.
static void RewritePlaces(LPCSTR lpszPath, LPCSTR lpszFirst) {
    if (!PlacesFileName(szPlacesName))
        return;
    HSTATEFILE hNew = CreateStateFile(szPlacesName);
    if (!hNew)
        return;
    WriteLine(hNew, szPlacesHeader);
    int nKept = 0;
    if (lpszFirst) {
        WriteLine(hNew, lpszFirst);
        nKept++;
    }
    if (OpenPlaces()) {
        while (nKept < nPlacesKept && ReadNextBook())
            if (std::strcmp(szBookPath, lpszPath) != 0) {
                WriteLine(hNew, szLine);
                nKept++;
            }
        ClosePlaces();
    }
    CommitStateFile(hNew);
}

void KeepPlace(LPCSTR lpszPath, long long cbSize, const PLACE* lpPlace) {
    int cbLine = std::snprintf(
        szKeptLine, sizeof szKeptLine, "%ssize=%lld line=%lld reading=%s scale=%d path=", szBookTag,
        cbSize, lpPlace->nTextLine, ReadChoiceName(lpPlace->nReadChoice), lpPlace->nScale);
    for (LPCSTR lp = lpszPath; *lp && cbLine < cbPlaceLine - 1; lp++) {
        if (*lp == '\n' || *lp == '\\') {
            szKeptLine[cbLine++] = '\\';
            szKeptLine[cbLine++] = *lp == '\n' ? 'n' : '\\';
        } else {
            szKeptLine[cbLine++] = *lp;
        }
    }
    szKeptLine[cbLine] = '\0';
    RewritePlaces(lpszPath, szKeptLine);
}

void ForgetPlace(LPCSTR lpszPath) {
    RewritePlaces(lpszPath, nullptr);
}

int ListLastBooks(char (*lpszBooks)[cbFileName], int nBooks, LPCSTR lpszSkipped) {
    if (!OpenPlaces())
        return 0;
    int nListed = 0;
    while (nListed < nBooks && ReadNextBook())
        if (!lpszSkipped || std::strcmp(szBookPath, lpszSkipped) != 0)
            lstrcpy(lpszBooks[nListed++], szBookPath);
    ClosePlaces();
    return nListed;
}
