/*
 * Checks stepping through UTF-8 text a character at a time with AnsiNext and AnsiPrev, and
 * copying, appending and measuring strings in bytes. Two helpers walk a string from opposite ends
 * and both give the character starts in ascending order, so one table of expected offsets serves
 * both directions. The other stepping tests pin down the ends of the text and a start inside a
 * character.
 */
#include "platform/files/winstrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Byte offsets at which characters begin, as AnsiNext finds them from the start.
std::vector<int> stepsForward(const std::string& text) {
    std::vector<int> starts;
    const char* p = text.c_str();
    while (*p != '\0') {
        // Recorded before the step, so the terminator's offset is not listed and empty text gives
        // an empty list.
        starts.push_back(static_cast<int>(p - text.c_str()));
        const char* next = AnsiNext(p);
        if (next <= p)
            break; // a step that does not advance would loop forever
        p = next;
    }
    return starts;
}

// The same, found with AnsiPrev from the terminator back to the start.
std::vector<int> stepsBackward(const std::string& text) {
    std::vector<int> starts;
    const char* start = text.c_str();
    const char* p = start + text.size();
    while (p > start) {
        const char* previous = AnsiPrev(start, p);
        if (previous >= p)
            break;
        p = previous;
        // Offsets are found last to first, so each goes in front: in the two-byte case 3, 2, 0
        // become {0, 2, 3}, the order stepsForward gives.
        starts.insert(starts.begin(), static_cast<int>(p - start));
    }
    return starts;
}

struct SteppingCase {
    const char* what;
    std::string text;
    std::vector<int> characterStarts;
};

// A byte that belongs to no valid sequence counts as a character of its own. E4 B8 z gives {0, 1,
// 2}: E4 needs two continuation bytes and z is not one, so E4 and B8 are stepped over singly.
const SteppingCase kSteppingCases[] = {
    {"ASCII", "a.gb", {0, 1, 2, 3}},
    {"two-byte", "\xC3\xA9t\xC3\xA9", {0, 2, 3}},
    {"three-byte", "\xE4\xB8\xAD\xE6\x96\x87.gb", {0, 3, 6, 7, 8}},
    {"four-byte", "a\xF0\x9F\x98\x80z", {0, 1, 5}},
    {"lone continuation bytes", "\x80\xBFz", {0, 1, 2}},
    {"lead byte without its continuation", "\xE4\xB8z", {0, 1, 2}},
    {"sequence cut by the terminator", "ab\xE4\xB8", {0, 1, 2, 3}},
    {"overlong form", "\xC0\xAFz", {0, 1, 2}},
    {"surrogate", "\xED\xA0\x80", {0, 1, 2}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0, 1, 2, 3}},
    {"valid character after a stray byte", "\xA9\xC3\xA9", {0, 1}},
    {"invalid byte value", "\xFF\xFE", {0, 1}},
};

TEST(AnsiNextAndAnsiPrev, StepOverWholeCharactersBothWays) {
    for (const auto& c : kSteppingCases) {
        EXPECT_EQ(stepsForward(c.text), c.characterStarts) << c.what;
        EXPECT_EQ(stepsBackward(c.text), c.characterStarts) << c.what;
    }
}

TEST(AnsiNextAndAnsiPrev, StopAtTheTerminatorAndAtTheStart) {
    const char text[] = "x\xE4\xB8\xAD";
    const char* end = text + sizeof text - 1;
    EXPECT_EQ(AnsiNext(end), end) << "never past the terminator";
    EXPECT_EQ(AnsiPrev(text, text), text) << "never before the start";
    EXPECT_EQ(AnsiPrev(text, text + 1), text);
    const char empty[] = "";
    EXPECT_EQ(AnsiNext(empty), empty);
    EXPECT_EQ(AnsiPrev(empty, empty), empty);
}

TEST(AnsiPrev, NeverLooksBeforeTheStartItIsGiven) {
    // The start is in the middle of a character: the bytes from there on are stray continuation
    // bytes, one character each, even though a lead byte stands just before the start.
    const char text[] = "\xE4\xB8\xAD";
    EXPECT_EQ(AnsiPrev(text + 1, text + 3), text + 2);
    EXPECT_EQ(AnsiPrev(text + 1, text + 2), text + 1);
}

TEST(AnsiPrev, FindsTheLastCharacterAsTheOpenDialogAsksForIt) {
    struct Case {
        std::string text;
        char lastCharFirstByte;
    };
    const Case cases[] = {
        {"books\\", '\\'},          {"c:", ':'}, {"\xE6\x96\x87\\", '\\'},
        {"\\\xE6\x96\x87", '\xE6'}, {"", '\0'},
    };
    // With empty text start and end are the same, so AnsiPrev stays there and the terminator is
    // what gets read.
    for (const auto& c : cases) {
        const char* start = c.text.c_str();
        EXPECT_EQ(*AnsiPrev(start, start + c.text.size()), c.lastCharFirstByte) << c.text;
    }
}

TEST(StringCalls, CopyAppendAndMeasureInBytes) {
    // The old text is longer than the copy: without a copied terminator the buffer would read
    // "dirt over text".
    char buffer[32] = "left over text";
    EXPECT_EQ(lstrcpy(buffer, "dir"), buffer);
    EXPECT_STREQ(buffer, "dir");
    EXPECT_EQ(lstrcat(lstrcat(buffer, "\\"), "*.gb"), buffer) << "appends chain";
    EXPECT_STREQ(buffer, "dir\\*.gb");
    EXPECT_EQ(lstrlen(buffer), 8);
    EXPECT_EQ(lstrlen("\xE4\xB8\xAD"), 3) << "bytes, not characters";
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
}

} // namespace
