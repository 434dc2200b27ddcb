// How the engine spaces its work and reads for its pass: every book is read with the figures
// here, which only a test changes, through the one call SetEngineSeam: checkpoints and chunks a
// few blocks apart, so that a file of a few hundred bytes crosses as many of them as a book does,
// or a pass whose reads wait at a gate. The reset the tests share puts the product's back.
#pragma once

#include "platform/bytestream.h"

#include <cstdint>

struct ENGINESEAM {
    // Bytes from one checkpoint of the document index to the next: a multiple of 64, at most
    // cbMaxCheckpoint.
    int cbCheckpoint;
    // Bytes a thread of the pass reads and divides at a time: a multiple of 64.
    int cbIndexChunk;
    // How the pass reads a piece of the file: ReadBytesAt.
    int (*lpfnReadIndexPiece)(BYTESTREAM, std::int32_t, unsigned char*, int);
    // Whether the pass looks for chapters: always, but in the benchmark that weighs what it costs.
    bool bIndexChapters;
};

// The figures in use.
extern const ENGINESEAM& Seam;

void SetEngineSeam(const ENGINESEAM* lpSeam);
// The product's own figures again.
void ResetEngineSeam(void);
