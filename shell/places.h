// The place of each book kept between runs in the user's state folder, with the reading chosen
// for it: the file, one book a line, the last book first, read and written whole here.
#pragma once

#include "layout/document.h"
#include "platform/win.h"
#include "text/readingchoice.h"

// The books the file keeps at most; the oldest beyond them are let go.
constexpr int nPlacesKept = 1000;

struct PLACE {
    long long nTextLine; // the text line at the top of the window, from 1
    READCHOICE nReadChoice;
    int nScale; // the text's scale when the place was kept; 0 when the file keeps none
};

// Where the places are kept: $XDG_STATE_HOME/vantrel/places, else under ~/.local/state. FALSE
// when they are kept nowhere: VANTREL_STATE=off, or no absolute folder to keep them in.
BOOL PlacesFileName(char lpszName[cbFileName]);
// The place kept for the book at lpszPath while it has cbSize bytes; FALSE when none is, or
// the file is unreadable, damaged or another program's.
BOOL FindPlace(LPCSTR lpszPath, long long cbSize, PLACE* lpPlace);
// The book's place written first, the other books after it as they were; nothing is written,
// and nothing said, where the file cannot be.
void KeepPlace(LPCSTR lpszPath, long long cbSize, const PLACE* lpPlace);
// The book's place let go, as for a book that is gone.
void ForgetPlace(LPCSTR lpszPath);
// The paths of the books kept last, the last first, at most nBooks, past the one at
// lpszSkipped (null: none); how many there are.
int ListLastBooks(char (*lpszBooks)[cbFileName], int nBooks, LPCSTR lpszSkipped);
