// Where the screen lines of one width begin inside one stretch of the file, between two
// checkpoints of the document index: the stretch is read and divided 64 bytes at a time from the
// checkpoint's state, as the byte-wise reading would have divided it.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"

#include <cstdint>

// Each reads fp, the file *lpIndex indexes, in nReading, the reading it was indexed in.
//
// The offset at which the screen line after nLineEnded lines ended begins, at width nWidth,
// found in stretch j, at whose checkpoint nLineEndedAtCheckpoint lines have ended at that width
// (fewer than nLineEnded). A file that has changed since its index gives what it gives: the end
// of what it read, at worst.
std::int32_t FindLineStart(const DOCINDEX* lpIndex, TEXTREADING nReading, BYTESTREAM fp,
                           std::int64_t j, std::int64_t nLineEndedAtCheckpoint, int nWidth,
                           std::int64_t nLineEnded);
// The screen lines at width nWidth that end in stretch j after its checkpoint.
std::int64_t CountLineEnds(const DOCINDEX* lpIndex, TEXTREADING nReading, BYTESTREAM fp,
                           std::int64_t j, int nWidth);
// The stretch last read, kept so that the entries of a screen cost one read, is read again: of
// another index, or after the file or its reading changed.
void ForgetStretch();
