/*
 * Turns a reader's choice of encoding, given as a name or a list position, into the TEXTREADING a
 * book's bytes are divided by. Two tables indexed by READCHOICE hold the names and titles, and the
 * lookups and the name list walk the first. A book's reading is settled by sampling the start of
 * its file and passing the sample on with the choice.
 */
#include "text/readingchoice.h"

#include "platform/files/winstrings.h"

#include <strings.h>
#include <vector>

// Entries stand in READCHOICE order, since the enum value is the index; a choice added there needs
// its entry here and in the titles at the same place.
static const char* const lpszChoiceName[nReadChoices] = {"auto", "gb2312", "gb2312-lf", "gb18030",
                                                         "big5", "utf-8",  "utf-16le",  "utf-16be"};
static const char* const lpszChoiceTitle[nReadChoices] = {
    "Automatic", "GB2312 as designed", "GB2312 with LF line ends", "GBK / GB18030", "Big5", "UTF-8",
    "UTF-16 LE", "UTF-16 BE"};

const char* ReadChoiceName(READCHOICE nChoice) {
    return lpszChoiceName[nChoice];
}

const char* ReadChoiceTitle(READCHOICE nChoice) {
    return lpszChoiceTitle[nChoice];
}

// On no match *lpnChoice is left untouched.
BOOL ReadChoiceByName(const char* lpszName, READCHOICE* lpnChoice) {
    for (int n = 0; n < nReadChoices; n++)
        if (strcasecmp(lpszName, lpszChoiceName[n]) == 0) {
            *lpnChoice = static_cast<READCHOICE>(n);
            return TRUE;
        }
    return FALSE;
}

// A name that would not fit ends the list, never the buffer.
void ListReadChoiceNames(char lpszList[cbReadChoiceNames]) {
    lpszList[0] = '\0';
    for (int n = 0; n < nReadChoices; n++) {
        // The 2 is for the separator, counted even before the first name, and >= keeps a byte for
        // the terminator. The eight names need 51 + 7 * 2 + 1 = 66 bytes of the 128.
        if (lstrlen(lpszList) + 2 + lstrlen(lpszChoiceName[n]) >= cbReadChoiceNames)
            return;
        if (n > 0)
            lstrcat(lpszList, ", ");
        lstrcat(lpszList, lpszChoiceName[n]);
    }
}

TEXTREADING ChosenReading(READCHOICE nChoice, const unsigned char* lpBytes, int cbSample,
                          bool bMore) {
    switch (nChoice) {
    case CHOOSE_GB2312:
        return READ_GB2312;
    case CHOOSE_GB2312_LF:
        return READ_GB2312_LF;
    case CHOOSE_UTF8:
        return BeginsWithMark(READ_UTF8_MARKED, lpBytes, cbSample) ? READ_UTF8_MARKED : READ_UTF8;
    case CHOOSE_GBK:
        return BeginsWithMark(READ_GBK_MARKED, lpBytes, cbSample) ? READ_GBK_MARKED : READ_GBK;
    case CHOOSE_BIG5:
        return READ_BIG5;
    case CHOOSE_UTF16LE:
        return BeginsWithMark(READ_UTF16LE_MARKED, lpBytes, cbSample) ? READ_UTF16LE_MARKED
                                                                      : READ_UTF16LE;
    case CHOOSE_UTF16BE:
        return BeginsWithMark(READ_UTF16BE_MARKED, lpBytes, cbSample) ? READ_UTF16BE_MARKED
                                                                      : READ_UTF16BE;
    // CHOOSE_AUTOMATIC comes here, the one choice that lets the bytes decide the encoding.
    default:
        return ChooseTextReading(lpBytes, cbSample, bMore);
    }
}

TEXTREADING ReadingOfBookAs(HBOOKFILE hFile, READCHOICE nChoice) {
    std::vector<unsigned char> Sample(cbReadingSample);
    BYTESTREAM fp = OpenBookStream(hFile);
    const int cbSample = ReadBytesAt(fp, 0, Sample.data(), cbReadingSample);
    // Measured against the bytes actually read, and while the stream is still open.
    const bool bMore = StreamSize(fp) > cbSample;
    CloseByteStream(fp);
    return ChosenReading(nChoice, Sample.data(), cbSample, bMore);
}
