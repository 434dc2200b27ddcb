/*
 * Keeps the marked range and copies it only while a document is open.
 */
#include "layout/mark.h"

#include "document/copytext.h"
#include "layout/document.h"

std::int32_t fpMarkFrom;
std::int32_t fpMarkTo;

void ClearMark() {
    fpMarkFrom = fpMarkTo = 0;
}

void CopyMarkedText(HWND hwnd) {
    if (FileOpen)
        CopyText(hwnd, hBookFile, FileReading, fpMarkFrom, fpMarkTo);
}
