#include "layout/document.h"

char FileName[cbFileName];
int FileOpen;
TEXTREADING FileReading;
READCHOICE FileReadChoice;
HBOOKFILE hBookFile;
DOCINDEX Index;

void SetBookFile(HBOOKFILE hFile) {
    CloseBookFile(hBookFile);
    hBookFile = hFile;
}

std::int32_t DocumentEnd() {
    return Index.cbText;
}
