#include "layout/chapters.h"

#include "document/docindex.h"
#include "layout/document.h"
#include "layout/openbook.h"
#include "platform/bytestream.h"
#include "text/chapterline.h"
#include "text/textblock.h"
#include "text/textunit.h"

#include <algorithm>

int ChapterCount() {
    return static_cast<int>(Index.Chapter.size());
}

std::int32_t ChapterStart(int i) {
    return Index.Chapter[static_cast<std::size_t>(i)];
}

int ChapterAfter(std::int32_t fpByte) {
    return static_cast<int>(std::upper_bound(Index.Chapter.begin(), Index.Chapter.end(), fpByte) -
                            Index.Chapter.begin());
}

int ChapterAtOrBefore(std::int32_t fpByte) {
    return ChapterAfter(fpByte) - 1;
}

// The longest line's characters in UTF-8, and the NUL.
constexpr int cbChapterTitle = 4 * cchMaxChapterLine + 1;

// The character's UTF-8 bytes at lpsz, which has room for them.
static int PutUtf8(char32_t ch, char* lpsz) {
    unsigned char Bytes[4];
    const int cb = CharacterBytes(READ_UTF8, ch, Bytes);
    std::copy(Bytes, Bytes + cb, lpsz);
    return cb;
}

// A NUL or a byte that begins no character is shown as U+FFFD, as Copy gives it.
static void ReadChapterTitle(BYTESTREAM fp, int i, char* lpszTitle) {
    int cb = 0;
    SeekByteStream(fp, ChapterStart(i));
    TEXTUNIT unit;
    bool bBlanks = true;
    for (int nChar = 0;
         nChar < cchMaxChapterLine && ReadTextUnit(FileReading, fp, &unit) == UNIT_CHAR; nChar++) {
        const char32_t ch = UnitCharacter(&unit);
        bBlanks = bBlanks && IsChapterBlank(ch);
        if (!bBlanks)
            cb += PutUtf8(ch != 0 ? ch : U'\uFFFD', lpszTitle + cb);
    }
    lpszTitle[cb] = '\0';
}

void EnumChapterTitles(CHAPTERTITLEPROC lpfnTitle, LPARAM lParam) {
    char szTitle[cbChapterTitle];
    BYTESTREAM fp = OpenBookStream(hBookFile);
    for (int i = 0; i < ChapterCount(); i++) {
        ReadChapterTitle(fp, i, szTitle);
        lpfnTitle(szTitle, lParam);
    }
    CloseByteStream(fp);
}
