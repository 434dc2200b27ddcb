// Closing the open document, as File / Close does it and as a file dropped on the window closes
// the one open before it.
#pragma once

// The book's place is kept. The search, the index pass and the mark come to nothing, and the book's
// file is let go: a pass still reading it lets go of it when it ends. The next book is read as its
// bytes choose. FileName and FileOpen are the caller's.
void CloseDocument(void);
