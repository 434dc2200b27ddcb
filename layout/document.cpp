#include "layout/document.h"

char FileName[cbFileName];
int FileOpen;
TEXTREADING FileReading;
READCHOICE FileReadChoice;
HBOOKFILE hBookFile;

void SetBookFile(HBOOKFILE hFile) {
    CloseBookFile(hBookFile);
    hBookFile = hFile;
}
