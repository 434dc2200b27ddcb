#include "layout/copytext.h"

#include "layout/document.h"
#include "layout/mark.h"
#include "layout/textunit.h"
#include "platform/bytestream.h"

// Each double-byte code with both bytes from 0xA1 to 0xFE, as UTF-16: U+FFFD for one that is no
// character. Decoded once, code by code, so that a code without a character never takes the
// next code's first byte for its second, as a decoding of the text in one piece would, and what
// is copied is what the screen shows, character for character.
constexpr int nCodeByte = 0xFE - 0xA1 + 1;
static WCHAR wCode[nCodeByte][nCodeByte];
static bool bCodesDecoded;

static void DecodeCodes() {
    // Every code followed by a line end, which no decoding can take as a second byte, so that
    // each code's characters stand between two line ends.
    static char szCodes[nCodeByte * nCodeByte * 3];
    static WCHAR wDecoded[sizeof szCodes];
    int cb = 0;
    for (int i = 0; i < nCodeByte; i++)
        for (int j = 0; j < nCodeByte; j++) {
            szCodes[cb++] = static_cast<char>(0xA1 + i);
            szCodes[cb++] = static_cast<char>(0xA1 + j);
            szCodes[cb++] = '\n';
        }
    const int cch = MultiByteToWideChar(CP_GB2312, 0, szCodes, cb, wDecoded, cb);
    int k = 0;
    for (int i = 0; i < nCodeByte; i++)
        for (int j = 0; j < nCodeByte; j++) {
            const int kStart = k;
            while (k < cch && wDecoded[k] != u'\n')
                k++;
            const bool bOne = k - kStart == 1 && wDecoded[kStart] != u'\uFFFD';
            wCode[i][j] = bOne ? wDecoded[kStart] : u'\uFFFD';
            k++;
        }
    bCodesDecoded = true;
}

static WCHAR UnitChar(const TEXTUNIT& unit) {
    if (unit.nKind == UNIT_LINEEND)
        return u'\n';
    if (!unit.bDouble)
        return unit.ch1 != 0 && unit.ch1 < 0x80 ? unit.ch1 : u'\uFFFD';
    if (unit.ch1 > 0xFE || unit.ch2 < 0xA1 || unit.ch2 > 0xFE)
        return u'\uFFFD';
    return wCode[unit.ch1 - 0xA1][unit.ch2 - 0xA1];
}

static int Utf8Length(WCHAR w) {
    return w < 0x80 ? 1 : w < 0x800 ? 2 : 3;
}

// The UTF-8 bytes of the marked text, counted first so that the clipboard's block is made once,
// at its size, and the text is written into it straight from a small buffer.
static DWORD CountMarkedText(BYTESTREAM fp) {
    DWORD cb = 0;
    TEXTUNIT unit;
    SeekByteStream(fp, fpMarkFrom);
    while (ReadTextUnit(fp, &unit) != UNIT_END && unit.fpStart < fpMarkTo)
        cb += static_cast<DWORD>(Utf8Length(UnitChar(unit)));
    return cb;
}

static void WriteMarkedText(BYTESTREAM fp, char* lpText, DWORD cbText) {
    static WCHAR wChunk[64 << 10];
    constexpr int cchChunk = sizeof wChunk / sizeof wChunk[0];
    DWORD cbDone = 0;
    int cch = 0;
    TEXTUNIT unit;
    SeekByteStream(fp, fpMarkFrom);
    for (;;) {
        const bool bMore = ReadTextUnit(fp, &unit) != UNIT_END && unit.fpStart < fpMarkTo;
        if (bMore)
            wChunk[cch++] = UnitChar(unit);
        if (cch == cchChunk || (!bMore && cch > 0)) {
            cbDone += static_cast<DWORD>(
                WideCharToMultiByte(CP_UTF8, 0, wChunk, cch, lpText + cbDone,
                                    static_cast<int>(cbText - cbDone), nullptr, nullptr));
            cch = 0;
        }
        if (!bMore)
            return;
    }
}

void CopyMarkedText(HWND hwnd) {
    if (!FileOpen || fpMarkFrom == fpMarkTo)
        return;
    if (fpMarkTo - fpMarkFrom > cbMostCopied) {
        MessageBeep(0);
        return;
    }
    if (!bCodesDecoded)
        DecodeCodes();
    BYTESTREAM fp = OpenByteStream(FileName);
    const DWORD cbText = CountMarkedText(fp);
    // With room for the NUL that ends the clipboard's text.
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, cbText + 1);
    if (hText) {
        WriteMarkedText(fp, static_cast<char*>(GlobalLock(hText)), cbText);
        GlobalUnlock(hText);
    }
    CloseByteStream(fp);
    if (!hText || !OpenClipboard(hwnd)) {
        GlobalFree(hText);
        MessageBeep(0);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, hText);
    CloseClipboard();
}
