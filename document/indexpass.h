// The pass that builds the document index: the file read in chunks on threads of their own, each
// chunk divided and counted from its own start, and the chunks joined in order as they are done.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <atomic>
#include <cstdint>

// Reads the whole of the book's file once, in the reading given, on every processor the process may
// use, into *lpIndex. A file that cannot be read is indexed as empty. Returns FALSE, the index
// unfinished, as soon as *lpbStop turns true: every thread sees it within the piece it is
// reading.
BOOL BuildDocumentIndex(DOCINDEX* lpIndex, HBOOKFILE hFile, const std::atomic<bool>* lpbStop,
                        TEXTREADING nReading = READ_GB2312);
