// Names for the cases of a parameterised suite, made from what each case says it is about, so
// that a run lists and reports "Cases/LineTable.RecordsTheOffsetOfEveryScreenLine/AWrapBeforeACR"
// rather than ".../4".
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// A description in the only characters gtest takes in a name: its words capitalised and run
// together, so "a wrap before a CR" is "AWrapBeforeACR". An apostrophe joins ("the list's"
// is "TheLists"); any other character that is not an ASCII letter or digit parts words.
// Nothing left over gives "Case", as gtest refuses an empty name.
inline std::string CaseName(std::string_view description) {
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isAlnum = [&](char c) {
        return isLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::string name;
    bool wordStarts = true;
    for (const char c : description) {
        if (c == '\'')
            continue;
        if (!isAlnum(c)) {
            wordStarts = true;
            continue;
        }
        name += wordStarts && isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
        wordStarts = false;
    }
    return name.empty() ? "Case" : name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P over `cases` (the same sequence given to
// ::testing::ValuesIn), naming each case by `describe` (a member such as &LayoutCase::what, or
// any function of a case). gtest aborts on a name given twice, so a name that came before
// gets "_2", "_3" and so on; CaseName never makes an underscore, so these cannot meet another.
template <class Cases, class Describe> auto CaseNames(const Cases& cases, Describe describe) {
    std::vector<std::string> names;
    std::map<std::string, int> uses;
    for (const auto& c : cases) {
        std::string name = CaseName(std::invoke(describe, c));
        if (const int use = ++uses[name]; use > 1)
            name += "_" + std::to_string(use);
        names.push_back(std::move(name));
    }
    return [names = std::move(names)](const auto& info) {
        return names.at(static_cast<std::size_t>(info.index));
    };
}

} // namespace testing_support
