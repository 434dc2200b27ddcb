#include "document/copytext.h"

#include "platform/bytestream.h"
#include "text/textunit.h"

// A NUL would end the clipboard's text: it is copied as U+FFFD.
static char32_t CopiedCharacter(const TEXTUNIT* lpUnit) {
    const char32_t ch = UnitCharacter(lpUnit);
    return ch != 0 ? ch : U'\uFFFD';
}

// The copied character in UTF-16.
static int UnitChars(const TEXTUNIT* lpUnit, WCHAR* lpw) {
    const char32_t ch = CopiedCharacter(lpUnit);
    if (ch < 0x10000) {
        lpw[0] = static_cast<WCHAR>(ch);
        return 1;
    }
    lpw[0] = static_cast<WCHAR>(0xD800 + ((ch - 0x10000) >> 10));
    lpw[1] = static_cast<WCHAR>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    return 2;
}

static int Utf8Length(char32_t ch) {
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

// The UTF-8 bytes of the text copied, counted first so that the clipboard's block is made once,
// at its size, and the text is written into it straight from a small buffer.
static DWORD CountCopiedText(TEXTREADING nReading, BYTESTREAM fp, std::int32_t fpFrom,
                             std::int32_t fpTo) {
    DWORD cb = 0;
    TEXTUNIT unit;
    SeekByteStream(fp, fpFrom);
    while (ReadTextUnit(nReading, fp, &unit) != UNIT_END && unit.fpStart < fpTo)
        cb += static_cast<DWORD>(Utf8Length(CopiedCharacter(&unit)));
    return cb;
}

static void WriteCopiedText(TEXTREADING nReading, BYTESTREAM fp, std::int32_t fpFrom,
                            std::int32_t fpTo, char* lpText, DWORD cbText) {
    static WCHAR wChunk[64 << 10];
    // Room left for the two halves of a character past U+FFFF.
    constexpr int cchChunk = sizeof wChunk / sizeof wChunk[0] - 1;
    DWORD cbDone = 0;
    int cch = 0;
    TEXTUNIT unit;
    SeekByteStream(fp, fpFrom);
    for (;;) {
        const bool bMore = ReadTextUnit(nReading, fp, &unit) != UNIT_END && unit.fpStart < fpTo;
        if (bMore)
            cch += UnitChars(&unit, wChunk + cch);
        if (cch >= cchChunk || (!bMore && cch > 0)) {
            cbDone += static_cast<DWORD>(
                WideCharToMultiByte(CP_UTF8, 0, wChunk, cch, lpText + cbDone,
                                    static_cast<int>(cbText - cbDone), nullptr, nullptr));
            cch = 0;
        }
        if (!bMore)
            return;
    }
}

void CopyText(HWND hwnd, HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom,
              std::int32_t fpTo) {
    if (fpFrom == fpTo)
        return;
    if (fpTo - fpFrom > cbMostCopied) {
        static_assert(cbMostCopied == 64 << 20, "the refusal names the limit");
        MessageBox(hwnd, "The selection is too long to copy: at most 64 MiB of the file.",
                   "Vantrel", MB_ICONEXCLAMATION);
        return;
    }
    BYTESTREAM fp = OpenBookStream(hFile);
    const DWORD cbText = CountCopiedText(nReading, fp, fpFrom, fpTo);
    // With room for the NUL that ends the clipboard's text.
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, cbText + 1);
    if (hText) {
        WriteCopiedText(nReading, fp, fpFrom, fpTo, static_cast<char*>(GlobalLock(hText)), cbText);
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
