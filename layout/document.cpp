#include "layout/document.h"

char FileName[cbFileName];
int FileOpen;
TEXTREADING FileReading;
HBOOKFILE hBookFile;

void SetBookFile(HBOOKFILE hFile) {
    CloseBookFile(hBookFile);
    hBookFile = hFile;
}
