#include "document/copytext.h"

#include "platform/bytestream.h"
#include "text/textutf8.h"

#include <algorithm>

// The file is read and converted a piece at a time, with the few bytes after each piece that its
// last unit may take; the caller is asked after each whether to stop.
constexpr int cbCopyPiece = 1 << 20;
static unsigned char CopyBytes[cbCopyPiece + cbMostCarried];

// The block made to hold at least cbWanted bytes, half as much again as it had when it must
// grow, so that a text that needs more than was guessed grows it a few times at most.
static BOOL MakeRoom(HGLOBAL hText, DWORD cbWanted) {
    const DWORD cbHeld = GlobalSize(hText);
    if (cbHeld >= cbWanted)
        return TRUE;
    return GlobalReAlloc(hText, std::max<DWORD>(cbWanted, cbHeld + cbHeld / 2), GMEM_MOVEABLE) !=
           nullptr;
}

// The text's UTF-8 into hText, which grows as it needs and is left at its length with the NUL
// that ends the clipboard's text.
static COPYEND WriteCopiedText(TEXTREADING nReading, BYTESTREAM fp, std::int32_t fpFrom,
                               std::int32_t fpTo, COPYSTOPPROC lpfnStop, HGLOBAL hText) {
    DWORD cbDone = 0;
    int cbCarried = 0;
    std::int32_t fpPiece = std::max(fpFrom, TextStart(nReading));
    while (fpPiece < fpTo) {
        const int cbPiece = static_cast<int>(std::min<std::int32_t>(cbCopyPiece, fpTo - fpPiece));
        const int cbGot = ReadBytesAt(fp, fpPiece, CopyBytes, cbPiece + MostCarried(nReading));
        const int cbText = std::min(cbGot, cbPiece);
        if (!MakeRoom(hText, cbDone + static_cast<DWORD>(CopiedUtf8Room(cbText)) + 1))
            return COPY_FAILED;
        cbDone += static_cast<DWORD>(PutTextUtf8(nReading, CopyBytes, cbText,
                                                 std::max(0, cbGot - cbPiece), &cbCarried,
                                                 static_cast<char*>(GlobalLock(hText)) + cbDone));
        GlobalUnlock(hText);
        fpPiece += cbPiece;
        if (cbGot < cbPiece) // the file is shorter than it was when it was laid out
            break;
        if (fpPiece < fpTo && lpfnStop())
            return COPY_STOPPED;
    }
    if (!GlobalReAlloc(hText, cbDone + 1, GMEM_MOVEABLE))
        return COPY_FAILED;
    static_cast<char*>(GlobalLock(hText))[cbDone] = '\0';
    GlobalUnlock(hText);
    return COPY_DONE;
}

// The UTF-8 of a Chinese text is about half as long again as its bytes, of a UTF-8 file no
// longer: the block is made that long first, with room for a piece more.
static DWORD GuessedLength(TEXTREADING nReading, std::int32_t cbMarked) {
    const bool bUtf8 = nReading == READ_UTF8 || nReading == READ_UTF8_MARKED;
    return static_cast<DWORD>(bUtf8 ? cbMarked : cbMarked + cbMarked / 2) +
           static_cast<DWORD>(CopiedUtf8Room(cbCopyPiece)) + 1;
}

COPYEND CopiedText(HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom, std::int32_t fpTo,
                   COPYSTOPPROC lpfnStop, HGLOBAL* lphText) {
    BYTESTREAM fp = OpenBookStream(hFile);
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, GuessedLength(nReading, fpTo - fpFrom));
    const COPYEND nEnd =
        hText ? WriteCopiedText(nReading, fp, fpFrom, fpTo, lpfnStop, hText) : COPY_FAILED;
    CloseByteStream(fp);
    if (nEnd != COPY_DONE) {
        GlobalFree(hText);
        hText = nullptr;
    }
    *lphText = hText;
    return nEnd;
}
