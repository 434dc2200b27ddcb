// The open document: its full path, whether it is open, its file, how its bytes are read and its
// index. Set by the Open dialog and the layout, cleared by Close, read by the layout and the paint.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"
#include "text/readingchoice.h"
#include "text/textreading.h"

#include <climits>

// Any path the system can give, not the 100 bytes the program once had room for.
constexpr int cbFileName = PATH_MAX;

extern char FileName[cbFileName];
extern int FileOpen;
// Chosen from the file's first bytes when the layout indexes it afresh, that is once an Open.
extern TEXTREADING FileReading;
// How the reader asked for it to be read (File / Read As..., --reading): CHOOSE_AUTOMATIC, the
// reading its first bytes choose, until the reader asks for another, which then holds through a
// Reload until Close forgets it.
extern READCHOICE FileReadChoice;
// The file FileName named when it was opened: every read of the document goes to it until
// Close, so a file renamed over or deleted since still reads as the one text it was. Null while
// none is open.
extern HBOOKFILE hBookFile;
// The index the line table is laid out from, of the book's file in FileReading; the engine's
// procedures are handed it.
extern DOCINDEX Index;
// The end of the open document's text: the bytes its index read, the file as it was then.
std::int32_t DocumentEnd();

// The book's file replaced by hFile (null: none), the one before let go; the passes that still
// read that one hold it themselves.
void SetBookFile(HBOOKFILE hFile);
