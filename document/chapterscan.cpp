#include "document/chapterscan.h"

#include "text/textblock.h"

#include <algorithm>
#include <bitset>
#include <cstring>

// For each reading, the first two bytes a line that opens a chapter can begin with: those of a
// character it can begin with, any byte after one of a single byte.
static const std::uint64_t* FirstPairs(TEXTREADING nReading) {
    static const auto* const lpPairs = [] {
        static std::uint64_t Pairs[READ_UTF16BE_MARKED + 1][(1 << 16) / 64];
        for (int r = 0; r <= READ_UTF16BE_MARKED; r++)
            for (int k = 0; k < nChapterLineFirst; k++) {
                unsigned char Bytes[4];
                const int cb =
                    CharacterBytes(static_cast<TEXTREADING>(r), chChapterLineFirst[k], Bytes);
                for (int b = 0; b < 256; b++)
                    if (cb == 1 || (cb >= 2 && b == Bytes[1])) {
                        const int wPair = Bytes[0] << 8 | b;
                        Pairs[r][wPair / 64] |= 1ull << (wPair % 64);
                    }
            }
        return Pairs;
    }();
    return lpPairs[nReading];
}

void StartChapterScan(CHAPTERSCAN* lpScan, TEXTREADING nReading, std::int64_t fpFrom,
                      std::atomic<int>* lpnLeft) {
    lpScan->nReading = nReading;
    lpScan->lpnLeft = lpnLeft;
    lpScan->bLineEnd = false;
    lpScan->bCut = false;
    lpScan->open.fpFrom = std::max<std::int64_t>(fpFrom, TextStart(nReading));
    lpScan->open.cb = 0;
    lpScan->head.cb = -1;
    lpScan->lpFirstPairs = FirstPairs(nReading);
    lpScan->lpPiece = nullptr;
    lpScan->fpPiece = fpFrom;
    lpScan->cbPiece = 0;
    CHAPTERSFOUND().swap(lpScan->Found);
}

void BeginChapterPiece(CHAPTERSCAN* lpScan, const unsigned char* lpPiece, std::int64_t fpPiece,
                       int cbPiece) {
    lpScan->lpPiece = lpPiece;
    lpScan->fpPiece = fpPiece;
    lpScan->cbPiece = cbPiece;
}

// Where the bytes of the open line that the piece holds begin in it: after those kept before it.
static int PieceBytesFrom(const CHAPTERSCAN* lpScan) {
    const LINEBYTES* lpOpen = &lpScan->open;
    return static_cast<int>(std::clamp<std::int64_t>(lpOpen->fpFrom + lpOpen->cb - lpScan->fpPiece,
                                                     0, lpScan->cbPiece));
}

void EndChapterPiece(CHAPTERSCAN* lpScan) {
    LINEBYTES* lpOpen = &lpScan->open;
    if (lpOpen->cb < 0)
        return;
    const int iFrom = PieceBytesFrom(lpScan);
    const int cb = lpScan->cbPiece - iFrom;
    if (lpOpen->cb + cb > cbChapterLineKept) {
        lpOpen->cb = -1;
        return;
    }
    std::memcpy(lpOpen->Bytes + lpOpen->cb, lpScan->lpPiece + iFrom, static_cast<std::size_t>(cb));
    lpOpen->cb += cb;
}

// The open line's bytes up to fpLineEnd, into *lpLine; false when they are more than are kept.
static bool TakeLineBytes(const CHAPTERSCAN* lpScan, std::int64_t fpLineEnd, LINEBYTES* lpLine) {
    const LINEBYTES* lpOpen = &lpScan->open;
    if (lpOpen->cb < 0)
        return false;
    const int iFrom = PieceBytesFrom(lpScan);
    const int cb = static_cast<int>(std::max<std::int64_t>(0, fpLineEnd - lpScan->fpPiece - iFrom));
    if (lpOpen->cb + cb > cbChapterLineKept)
        return false;
    lpLine->fpFrom = lpOpen->fpFrom;
    lpLine->cb = lpOpen->cb + cb;
    std::memcpy(lpLine->Bytes, lpOpen->Bytes, static_cast<std::size_t>(lpOpen->cb));
    std::memcpy(lpLine->Bytes + lpOpen->cb, lpScan->lpPiece + iFrom, static_cast<std::size_t>(cb));
    return true;
}

// Decodes the line's characters only as far as it may still open a chapter: a short line that
// begins with anything else is told after its first character.
static bool BytesOpenChapter(TEXTREADING nReading, const unsigned char* lpBytes, int cbLine) {
    char32_t Line[cchMaxChapterLine + 1];
    int cch = 0;
    bool bMarkSeen = false;
    for (int i = 0; i < cbLine && cch <= cchMaxChapterLine;) {
        const int cbBlock = std::min(64, cbLine - i);
        TEXTBLOCK block;
        DivideTextBlock(nReading, lpBytes + i, cbBlock, cbLine - i - cbBlock, 0, &block);
        int u = 0;
        while (u < cbBlock && cch <= cchMaxChapterLine) {
            const int uEnd = UnitEnd(&block, u);
            if (i + uEnd > cbLine)
                break; // a unit cut off by the end of the text is no character
            const char32_t ch = UnitCharacterOf(nReading, lpBytes + i + u, uEnd - u);
            if (!bMarkSeen && !IsChapterBlank(ch)) {
                if (!MayOpenChapter(ch))
                    return false;
                bMarkSeen = true;
            }
            Line[cch++] = ch;
            u = uEnd;
        }
        if (u == 0)
            break;
        i += u;
    }
    return OpensChapter(Line, cch);
}

static bool LineOpensChapter(TEXTREADING nReading, const LINEBYTES* lpLine) {
    return lpLine->cb >= 0 && BytesOpenChapter(nReading, lpLine->Bytes, lpLine->cb);
}

// False once the stretches of the pass hold as many chapters, not yet joined, as they may.
static bool KeepChapter(CHAPTERSCAN* lpScan, std::int64_t fpLine) {
    if (lpScan->lpnLeft->fetch_sub(1) <= 0)
        return false;
    lpScan->Found.push_back(static_cast<std::int32_t>(fpLine));
    return true;
}

// The list ends once it holds cChapterMost chapters, or where a chapter could not be kept.
static void ListChapters(CHAPTERJOIN* lpJoin, const std::int32_t* lpfpFirst, std::size_t nChapter) {
    if (lpJoin->bCut)
        return;
    CHAPTERSFOUND* lpList = &lpJoin->Listed;
    const std::size_t nRoom = static_cast<std::size_t>(cChapterMost) - lpList->size();
    lpList->insert(lpList->end(), lpfpFirst, lpfpFirst + std::min(nChapter, nRoom));
    lpJoin->bCut = nChapter > nRoom;
}

void LookAtLine(CHAPTERSCAN* lpScan, std::int64_t fpLineEnd, std::int64_t nLineChar) {
    LINEBYTES line;
    if (!lpScan->bLineEnd) { // begun before the stretch, maybe: the join looks at it
        lpScan->bLineEnd = true;
        if (nLineChar <= cchMaxChapterLine && TakeLineBytes(lpScan, fpLineEnd, &line))
            lpScan->head = line;
        return;
    }
    if (lpScan->bCut || !TakeLineBytes(lpScan, fpLineEnd, &line))
        return;
    if (LineOpensChapter(lpScan->nReading, &line) && !KeepChapter(lpScan, line.fpFrom))
        lpScan->bCut = true;
}

// Bytes of the same line that follow lpLine's; those of lpNext before the line begins (a line
// end's last byte, a byte order mark) are none of it.
static void AppendLineBytes(LINEBYTES* lpLine, const LINEBYTES* lpNext) {
    if (lpLine->cb < 0)
        return;
    if (lpNext->cb < 0) {
        lpLine->cb = -1;
        return;
    }
    if (lpLine->cb == 0)
        lpLine->fpFrom = std::max(lpLine->fpFrom, lpNext->fpFrom);
    const int cbSkip =
        static_cast<int>(std::max<std::int64_t>(0, lpLine->fpFrom + lpLine->cb - lpNext->fpFrom));
    const int cb = std::max(0, lpNext->cb - cbSkip);
    if (lpLine->cb + cb > cbChapterLineKept) {
        lpLine->cb = -1;
        return;
    }
    std::memcpy(lpLine->Bytes + lpLine->cb, lpNext->Bytes + cbSkip, static_cast<std::size_t>(cb));
    lpLine->cb += cb;
}

void JoinChapters(CHAPTERJOIN* lpJoin, CHAPTERSCAN* lpScan, std::int64_t nOpenLineChar) {
    lpJoin->nReading = lpScan->nReading;
    if (!lpScan->bLineEnd) {
        AppendLineBytes(&lpJoin->open, &lpScan->open);
        return;
    }
    AppendLineBytes(&lpJoin->open, &lpScan->head);
    if (nOpenLineChar <= cchMaxChapterLine && LineOpensChapter(lpScan->nReading, &lpJoin->open)) {
        const std::int32_t fpLine = static_cast<std::int32_t>(lpJoin->open.fpFrom);
        ListChapters(lpJoin, &fpLine, 1);
    }
    ListChapters(lpJoin, lpScan->Found.data(), lpScan->Found.size());
    lpJoin->bCut = lpJoin->bCut || lpScan->bCut;
    lpScan->lpnLeft->fetch_add(static_cast<int>(lpScan->Found.size()));
    CHAPTERSFOUND().swap(lpScan->Found);
    lpJoin->open = lpScan->open;
}

void EndChapters(CHAPTERLIST* lpList, const CHAPTERJOIN* lpJoin, std::int64_t nLineChar) {
    const bool bLast = !lpJoin->bCut &&
                       lpJoin->Listed.size() < static_cast<std::size_t>(cChapterMost) &&
                       nLineChar > 0 && nLineChar <= cchMaxChapterLine &&
                       LineOpensChapter(lpJoin->nReading, &lpJoin->open);
    // Taken at its size at once: the index's pages are mapped once.
    lpList->reserve(lpJoin->Listed.size() + (bLast ? 1 : 0));
    lpList->assign(lpJoin->Listed.begin(), lpJoin->Listed.end());
    if (bLast)
        lpList->push_back(static_cast<std::int32_t>(lpJoin->open.fpFrom));
}
