// What the engine is handed of a book: the file it was opened from, how its bytes are read and
// its document index. The engine's procedures read the book through this alone, never the
// program's own state, so a test or a tool hands them any book it likes.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"
#include "text/textreading.h"

struct BOOKTEXT {
    HBOOKFILE hFile;
    TEXTREADING nReading;
    const DOCINDEX* lpIndex;
};
