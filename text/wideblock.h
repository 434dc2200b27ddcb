// The readings beyond GB2312 and UTF-8 (text/wideunit.h), 64 bytes at a time, as bit masks.
//
// With lead bytes (GBK, Big5), a lead takes the next byte exactly when that byte is one a lead
// may take, so the pairs follow from that mask as GB2312's do from its lead bytes; CR LF is the
// one other unit of two bytes. A block holding a lead with a digit after it, which may begin
// one of GB18030's four-byte characters, is divided a unit at a time. In UTF-16 the code units
// stand every two bytes from the first byte not carried in, and a unit takes the next only as a
// surrogate pair or a CR LF, neither of which can begin with the unit a pair took: so which
// units are taken follows from their values alone.
#pragma once

#include "text/blockunits.h"
#include "text/readings.h"

// As DivideTextBlock: `count` bytes, 1 to 64, after which cbAhead bytes of the text follow (up
// to 3 are looked at), the first cbCarried of them part of a unit begun before.
int DivideWideBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block);

#if defined(__x86_64__)
// The same of the whole blocks from `bytes` on, of cbBytes in all, after which cbAhead bytes of
// the text follow, that the text holds three bytes after, through the 32-byte registers (only
// where the processor has them): from *lpcbCarried carried in, into it. Returns the bytes
// divided, a multiple of 64.
int DivideWholeWideBlocks(TEXTREADING nReading, const unsigned char* bytes, int cbBytes,
                          int cbAhead, int* lpcbCarried, TEXTBLOCK* Block);
#endif

// The last place from past iLow up to iAt that begins a unit, as the byte or code unit before it
// shows with nothing before that: a byte that is no lead byte, nor a CR (nor in GBK a digit),
// which no unit holds but last; in UTF-16, a code unit that is neither a high surrogate nor a CR,
// at a place that is iUnit's plus a multiple of two. -1 when there is none, and always in UTF-8
// and GB2312.
int UnitStartBefore(TEXTREADING nReading, const unsigned char* bytes, int iLow, int iAt, int iUnit);
