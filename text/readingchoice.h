// The readings a reader can choose for a file (File, Read As...; --reading NAME) instead of the
// one chosen from its first bytes.
#pragma once

#include "platform/bytestream.h"
#include "platform/wintypes.h"
#include "text/textreading.h"

// In the order the Read As list shows them.
enum READCHOICE {
    CHOOSE_AUTOMATIC,
    CHOOSE_GB2312,
    CHOOSE_GB2312_LF,
    CHOOSE_GBK,
    CHOOSE_BIG5,
    CHOOSE_UTF8,
    CHOOSE_UTF16LE,
    CHOOSE_UTF16BE,
    nReadChoices
};

// Its name on the command line ("auto", "gb2312", ...).
const char* ReadChoiceName(READCHOICE nChoice);
// Its title in the Read As list ("Automatic", "GB2312 as designed", ...).
const char* ReadChoiceTitle(READCHOICE nChoice);
// The choice of that name, matched without regard to case: FALSE for none.
BOOL ReadChoiceByName(const char* lpszName, READCHOICE* lpnChoice);
// Every choice's name, in the order of the list, ", " between them: what a command line that
// takes a name says it may be. The room any such list needs.
constexpr int cbReadChoiceNames = 128;
void ListReadChoiceNames(char lpszList[cbReadChoiceNames]);

// The reading the choice gives a file whose first cbSample bytes are lpBytes (bMore: the file
// goes on past them): the one chosen from them for CHOOSE_AUTOMATIC; otherwise that choice's,
// with the byte order mark left out of the text where the bytes begin with it.
TEXTREADING ChosenReading(READCHOICE nChoice, const unsigned char* lpBytes, int cbSample,
                          bool bMore);
// The same for the book's file as it is now; none, or one that cannot be read, is read as
// GB2312.
TEXTREADING ReadingOfBookAs(HBOOKFILE hFile, READCHOICE nChoice);
