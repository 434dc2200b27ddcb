#include "text/chapterline.h"

#include <algorithm>
#include <iterator>

// Numerals as a book writes them, the formal ones of accounts and the traditional forms of a
// Big5 book among them.
static constexpr char32_t chNumeral[] = {
    U'零', U'〇', U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九',
    U'十', U'百', U'千', U'万', U'萬', U'两', U'兩', U'壹', U'贰', U'貳', U'叁',
    U'參', U'肆', U'伍', U'陆', U'陸', U'柒', U'捌', U'玖', U'拾', U'佰', U'仟'};
static constexpr char32_t chUnit[] = {U'章', U'回', U'节', U'節', U'卷', U'部', U'篇', U'集'};
// The names of the parts before the first chapter and after the last.
static constexpr const char32_t* lpszMatter[] = {U"序",   U"序言", U"序章", U"楔子", U"引子",
                                                 U"前言", U"后记", U"後記", U"尾声", U"尾聲",
                                                 U"终章", U"終章", U"番外"};

// The blanks, then the first character of every mark a chapter's line may begin with.
constexpr int nChapterBlank = 5;
const char32_t chChapterLineFirst[] = {U' ',  U'\t', U'\n', U'\u00A0', U'\u3000', U'第', U'【',
                                       U'卷', U'C',  U'序', U'楔',     U'引',     U'前', U'后',
                                       U'後', U'尾', U'终', U'終',     U'番'};
const int nChapterLineFirst = std::size(chChapterLineFirst);

template <std::size_t N> static bool IsOneOf(char32_t ch, const char32_t (&lpSet)[N]) {
    return std::find(std::begin(lpSet), std::end(lpSet), ch) != std::end(lpSet);
}

bool IsChapterBlank(char32_t ch) {
    return std::find(chChapterLineFirst, chChapterLineFirst + nChapterBlank, ch) !=
           chChapterLineFirst + nChapterBlank;
}

static bool IsDigit(char32_t ch) {
    return (ch >= U'0' && ch <= U'9') || (ch >= U'０' && ch <= U'９');
}

// A line read from its start: the characters not yet looked at.
struct CHAPTERREAD {
    const char32_t* lpch;
    const char32_t* lpchEnd;
};

static bool AtEnd(const CHAPTERREAD* lpRead) {
    return lpRead->lpch == lpRead->lpchEnd;
}

static bool Take(CHAPTERREAD* lpRead, char32_t ch) {
    if (AtEnd(lpRead) || *lpRead->lpch != ch)
        return false;
    lpRead->lpch++;
    return true;
}

static bool TakeBlanks(CHAPTERREAD* lpRead) {
    const char32_t* lpchFrom = lpRead->lpch;
    while (!AtEnd(lpRead) && IsChapterBlank(*lpRead->lpch))
        lpRead->lpch++;
    return lpRead->lpch != lpchFrom;
}

// A run of digits, or one of Chinese numerals; the two are never mixed.
static bool TakeNumber(CHAPTERREAD* lpRead) {
    if (AtEnd(lpRead))
        return false;
    const bool bDigits = IsDigit(*lpRead->lpch);
    const char32_t* lpchFrom = lpRead->lpch;
    while (!AtEnd(lpRead) && (bDigits ? IsDigit(*lpRead->lpch) : IsOneOf(*lpRead->lpch, chNumeral)))
        lpRead->lpch++;
    return lpRead->lpch != lpchFrom;
}

// 卷, a number and a blank: a volume named before its chapter. Nothing is taken unless all is.
static void TakeVolume(CHAPTERREAD* lpRead) {
    CHAPTERREAD read = *lpRead;
    if (Take(&read, U'卷') && TakeNumber(&read) && TakeBlanks(&read))
        *lpRead = read;
}

// 第, a number, a unit; blanks may stand around the number, as in "第 12 章".
static bool TakeNumberedChapter(CHAPTERREAD* lpRead) {
    if (!Take(lpRead, U'第'))
        return false;
    TakeBlanks(lpRead);
    if (!TakeNumber(lpRead))
        return false;
    TakeBlanks(lpRead);
    return !AtEnd(lpRead) && IsOneOf(*lpRead->lpch, chUnit);
}

// A name of the front or back matter, alone or with a blank and a title after it.
static bool IsMatter(const CHAPTERREAD* lpRead) {
    for (const char32_t* lpszName : lpszMatter) {
        CHAPTERREAD read = *lpRead;
        for (const char32_t* lpch = lpszName; *lpch && Take(&read, *lpch); lpch++)
            if (lpch[1] == 0 && (AtEnd(&read) || IsChapterBlank(*read.lpch)))
                return true;
    }
    return false;
}

static bool IsEnglishChapter(const CHAPTERREAD* lpRead) {
    for (const char32_t* lpszWord : {U"Chapter", U"CHAPTER"}) {
        CHAPTERREAD read = *lpRead;
        const char32_t* lpch = lpszWord;
        while (*lpch && Take(&read, *lpch))
            lpch++;
        if (*lpch == 0 && TakeBlanks(&read) && !AtEnd(&read) && IsDigit(*read.lpch))
            return true;
    }
    return false;
}

bool MayOpenChapter(char32_t ch) {
    return std::find(chChapterLineFirst + nChapterBlank, std::end(chChapterLineFirst), ch) !=
           std::end(chChapterLineFirst);
}

bool OpensChapter(const char32_t* lpch, int cch) {
    if (cch > cchMaxChapterLine)
        return false;
    CHAPTERREAD read = {lpch, lpch + cch};
    TakeBlanks(&read);
    if (IsMatter(&read) || IsEnglishChapter(&read))
        return true;
    Take(&read, U'【');
    TakeVolume(&read);
    return TakeNumberedChapter(&read);
}
