// The lines that open a chapter, as the index's pass finds them in every reading, with chunks
// small enough that every line falls across a chunk's edge somewhere: a table of lines that open
// one and lines that do not, random books against a finder here that splits the text into lines
// a byte at a time, and a book of more chapter lines than are kept.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "platform/files/bookfile.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/dice.h"
#include "tests/support/encoded_text.h"
#include "tests/support/engine_seam.h"
#include "tests/support/temp_file.h"
#include "tests/text/every_reading.h"
#include "text/chapterline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iconv.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using reading_testing::kReadings;

// How a reading's file is written: iconv's name for it, its mark and its line end.
struct Writing {
    const char* encoding;
    std::string mark;
    std::string lineEnd;
};

Writing WritingOf(TEXTREADING reading) {
    switch (reading) {
    case READ_GB2312:
        return {"GB2312", "", "\r\n"};
    case READ_GB2312_LF:
        return {"GB2312", "", "\n"};
    case READ_UTF8:
        return {"UTF-8", "", "\n"};
    case READ_UTF8_MARKED:
        return {"UTF-8", "\xEF\xBB\xBF", "\r\n"};
    case READ_GBK:
        return {"GB18030", "", "\r\n"};
    case READ_GBK_MARKED:
        return {"GB18030", std::string("\x84\x31\x95\x33", 4), "\n"};
    case READ_BIG5:
        return {"BIG5", "", "\r\n"};
    case READ_UTF16LE:
        return {"UTF-16LE", "", "\r\n"};
    case READ_UTF16LE_MARKED:
        return {"UTF-16LE", "\xFF\xFE", "\n"};
    case READ_UTF16BE:
        return {"UTF-16BE", "", "\r"};
    default:
        return {"UTF-16BE", "\xFE\xFF", "\r\n"};
    }
}

// A book being written line by line, where each line begins.
struct Book {
    TEXTREADING reading;
    Writing writing;
    std::string bytes;
    std::vector<std::int32_t> lineStarts;

    explicit Book(TEXTREADING r) : reading(r), writing(WritingOf(r)), bytes(writing.mark) {}

    // False, and nothing written, for a line the reading cannot hold.
    bool add(const std::string& utf8, bool lineEnd = true) {
        const std::optional<std::string> line =
            testing_support::EncodedText(lineEnd ? utf8 + writing.lineEnd : utf8, writing.encoding);
        if (!line)
            return false;
        lineStarts.push_back(static_cast<std::int32_t>(bytes.size()));
        bytes += *line;
        return true;
    }
};

struct ScopedChunk {
    ENGINESEAM saved = Seam;
    explicit ScopedChunk(int bytes) { testing_support::SpaceEngine(0, bytes); }
    ~ScopedChunk() { SetEngineSeam(&saved); }
};

std::vector<std::int32_t> ChaptersFound(const testing_support::TempDir& folder, const Book& book,
                                        int chunk) {
    const ScopedChunk scoped(chunk);
    const std::string path = folder.write("book", book.bytes);
    platform::BookFile file(path.c_str());
    DOCINDEX index;
    EXPECT_TRUE(BuildDocumentIndex(&index, &file, nullptr, book.reading));
    return {index.Chapter.begin(), index.Chapter.end()};
}

struct LineCase {
    const char* line;
    bool opens;
};

// A line of n hanzi after `start`.
std::string Padded(const std::string& start, int n) {
    std::string line = start;
    for (int i = 0; i < n; ++i)
        line += "字";
    return line;
}

const std::vector<LineCase>& Lines() {
    static const std::vector<LineCase> lines = [] {
        std::vector<LineCase> cases = {
            {"第一章 风起", true},
            {"第十二章", true},
            {"　　第三百二十一章 归来", true},
            {"  \t第一百零八回 聚义", true},
            {"第12章 数字", true},
            {"第１２章 全角数字", true},
            {"第 12 章 空格", true},
            {"【第一章】开端", true},
            {"【第二十章 决战", true},
            {"卷一 第一章 少年", true},
            {"卷3 第5回", true},
            {"第二卷 天下", true},
            {"第两千章", true},
            {"第壹章 正式", true},
            {"第〇章", true},
            {"第八节", true},
            {"第三部", true},
            {"第九篇", true},
            {"第十集", true},
            {"第十節 舊事", true},
            {"第貳章", true},
            {"序", true},
            {"序言", true},
            {"序章 开始", true},
            {"楔子", true},
            {"引子 一个人", true},
            {"前言", true},
            {"后记", true},
            {"後記", true},
            {"尾声", true},
            {"尾聲 雪", true},
            {"终章 再见", true},
            {"番外 小师妹", true},
            {"　番外", true},
            {"Chapter 1", true},
            {"CHAPTER 12 The End", true},
            {"  Chapter 3: Home", true},
            {"他是第一个来的。", false},
            {"这是第三章的故事", false},
            {"第一次见到他", false},
            {"第一", false},
            {"第十二", false},
            {"第章", false},
            {"１２章", false},
            {"卷一第一章", false},
            {"卷一", false},
            {"序幕拉开了", false},
            {"前言不搭后语", false},
            {"番外篇", false},
            {"chapter 1", false},
            {"Chapter one", false},
            {"Chapters 1", false},
            {"Chapter", false},
            {"　", false},
            {"", false},
            {"“第一章？”他问。", false},
        };
        // At most forty characters, blanks counted.
        static const std::string longest = Padded("第三章 ", 36);
        static const std::string tooLong = Padded("第三章 ", 37);
        static const std::string tooLongBlanks = "　　　　" + Padded("第三章", 34);
        cases.push_back({longest.c_str(), true});
        cases.push_back({tooLong.c_str(), false});
        cases.push_back({tooLongBlanks.c_str(), false});
        return cases;
    }();
    return lines;
}

class ChaptersTest : public testing::Test {
  protected:
    testing_support::TempDir folder;
};

// Each line of the table in a book, behind a first line of `shift` letters that moves every line
// across the edges of the chunks; the lines turned round by the shift so that each comes first
// and last, the last with no line end after it when the shift is odd.
TEST_F(ChaptersTest, FindsTheTablesLinesInEveryReadingAcrossEveryChunkEdge) {
    const std::vector<LineCase>& lines = Lines();
    for (const auto& form : kReadings) {
        for (const int chunk : {64, 128, 192, 1 << 20}) {
            for (int shift = 0; shift < 24; ++shift) {
                Book book(form.reading);
                if (shift > 0)
                    book.add(std::string(static_cast<std::size_t>(shift), 'x'));
                std::vector<std::int32_t> expected;
                std::vector<std::string> held;
                for (std::size_t n = 0; n < lines.size(); ++n) {
                    const LineCase& row =
                        lines[(n + static_cast<std::size_t>(shift)) % lines.size()];
                    const bool last = n + 1 == lines.size();
                    if (!book.add(row.line, !(last && shift % 2 == 1)))
                        continue;
                    if (row.opens)
                        expected.push_back(book.lineStarts.back());
                }
                EXPECT_EQ(ChaptersFound(folder, book, chunk), expected)
                    << form.what << ", chunks of " << chunk << " bytes, shifted " << shift;
            }
        }
    }
}

// The characters of a line of the encoding, decoded by iconv.
std::u32string Decoded(const std::string& bytes, const char* encoding) {
    const iconv_t converter = iconv_open("UTF-32LE", encoding);
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    iconv(converter, &in, &inLeft, &put, &outLeft);
    iconv_close(converter);
    std::u32string text;
    for (std::size_t i = 0; i + 4 <= out.size() - outLeft; i += 4)
        text.push_back(static_cast<char32_t>(
            static_cast<unsigned char>(out[i]) | static_cast<unsigned char>(out[i + 1]) << 8 |
            static_cast<unsigned char>(out[i + 2]) << 16 |
            static_cast<unsigned>(static_cast<unsigned char>(out[i + 3])) << 24));
    return text;
}

// The text divided into lines one unit at a time, each line's characters told by iconv, and
// those that open a chapter by their characters.
std::vector<std::int32_t> ByteWiseChapters(const Book& book) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(book.bytes.data());
    const std::size_t size = book.bytes.size();
    std::vector<std::int32_t> found;
    std::size_t lineStart = testing_support::ByteWiseTextStart(book.reading);
    const auto lookAt = [&](std::size_t lineEnd) {
        const std::u32string line =
            Decoded(book.bytes.substr(lineStart, lineEnd - lineStart), book.writing.encoding);
        if (OpensChapter(line.data(), static_cast<int>(line.size())))
            found.push_back(static_cast<std::int32_t>(lineStart));
    };
    for (std::size_t at = lineStart; at < size;) {
        const testing_support::ByteWiseUnit unit =
            testing_support::ByteWiseUnitAt(book.reading, bytes, size, at);
        if (unit.length == 0)
            break;
        if (unit.lineEnd) {
            lookAt(at);
            lineStart = at + unit.length;
        }
        at += unit.length;
    }
    if (lineStart < size)
        lookAt(size);
    return found;
}

// A line of the pieces a chapter's mark is made of, and of what else a book holds, in every
// order: most of them short.
std::string RandomLine(random_walk::Dice& dice) {
    static const std::vector<std::string> pieces = {
        "第",   "第",   "第",       "一",       "十", "百",   "两", "3",  "12", "１", "章",
        "回",   "节",   "卷",       "集",       " ",  "　",   "\t", "【", "】", "序", "楔子",
        "后记", "番外", "Chapter ", "CHAPTER ", "他", "说：", "“",  "”",  "。", "x",  "风起云涌"};
    std::string line;
    const int count = dice.weighted({6, 3, 1}) == 0 ? dice.between(0, 6)
                      : dice.weighted({1, 1}) == 0  ? dice.between(7, 25)
                                                    : dice.between(26, 60);
    for (int n = 0; n < count; ++n)
        line += dice.pick(pieces);
    return line;
}

TEST_F(ChaptersTest, FindsWhatTheByteWiseFinderFindsInRandomBooks) {
    random_walk::Dice dice(4242);
    for (const auto& form : kReadings) {
        for (int round = 0; round < 30; ++round) {
            Book book(form.reading);
            for (int lines = dice.between(0, 120); lines > 0; --lines)
                book.add(RandomLine(dice), lines > 1 || dice.percent(50));
            const int chunk = dice.pick(std::vector<int>{64, 128, 192, 320, 1 << 20});
            EXPECT_EQ(ChaptersFound(folder, book, chunk), ByteWiseChapters(book))
                << form.what << ", round " << round << ", chunks of " << chunk << " bytes";
        }
    }
}

// A book of more chapter lines than are kept: the first of them, in order, and no more.
TEST_F(ChaptersTest, KeepsTheFirstChaptersOfABookOfMoreChapterLinesThanAreKept) {
    Book book(READ_GB2312);
    for (int n = 0; n < cChapterMost + 5000; ++n)
        book.add("第" + std::to_string(n) + "章");
    const std::vector<std::int32_t> expected(book.lineStarts.begin(),
                                             book.lineStarts.begin() + cChapterMost);
    for (const int chunk : {4096, 1 << 20})
        EXPECT_EQ(ChaptersFound(folder, book, chunk), expected) << "chunks of " << chunk;
}

} // namespace
