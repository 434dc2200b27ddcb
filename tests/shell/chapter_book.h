// A book of chapters whose screen lines a test knows: a few lines before the first chapter, each
// chapter a line "第N章 " and two hanzi followed by lines of letters, and after the last enough
// lines for it to come to the top of any window.
#pragma once

#include "tests/shell/known_text.h"
#include "tests/support/gb2312_utf8.h"

#include <algorithm>
#include <string>
#include <vector>

namespace program_testing {

struct ChapterBook {
    static constexpr int kChapters = 12;
    KnownText text;
    std::vector<int> chapterLine;   // the text line (from 1) of each chapter
    std::vector<std::string> title; // each chapter's line in UTF-8

    ChapterBook() {
        const std::string di = "\xB5\xDA", zhang = "\xD5\xC2"; // 第 and 章 in GB2312
        for (int n = 0; n < 3; ++n)
            text.line(Letters("preface " + std::to_string(n)));
        for (int k = 0; k < kChapters; ++k) {
            const std::string number = std::to_string(k + 1);
            Characters line = {di};
            for (const char digit : number)
                line.emplace_back(1, digit);
            line.insert(line.end(), {zhang, " ", Hanzi(3 * k), Hanzi(3 * k + 1)});
            text.line(line);
            chapterLine.push_back(text.textLines());
            title.push_back(testing_support::Utf8OfGb2312(di) + number +
                            testing_support::Utf8OfGb2312(zhang) + " " +
                            testing_support::Utf8OfGb2312(Hanzi(3 * k) + Hanzi(3 * k + 1)));
            for (int n = 0; n < 6 + k % 4; ++n)
                text.line(Letters(std::string(static_cast<std::size_t>((k * 17 + n * 29) % 140),
                                              static_cast<char>('a' + (k + n) % 26))));
        }
        for (int n = 0; n < 80; ++n)
            text.line(Letters("end " + std::to_string(n)));
    }

    // The screen line that comes to the top for chapter k (-1: the book's start), at
    // charsPerLine, the top of the last screen being lastTop.
    int topOf(int chapter, int charsPerLine, int lastTop) const {
        if (chapter < 0)
            return 0;
        return std::min(
            text.firstScreenLineOf(chapterLine[static_cast<std::size_t>(chapter)], charsPerLine),
            lastTop);
    }
};

} // namespace program_testing
