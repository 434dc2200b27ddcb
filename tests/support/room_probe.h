// A probe of the walls between rooms: one include compiled in the folders a room is built
// against, as the build compiles that room's files.
#pragma once

#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// `header`, as a room's files write it, is found from `folders` when `found`; else the compile
// is refused for not finding it, not for anything else the probe got wrong.
inline void ExpectIncludeFound(const std::vector<std::string>& folders, const std::string& header,
                               bool found) {
    const TempDir folder;
    const std::string source = folder.write("probe.cpp", "#include \"" + header + "\"\n");
    std::string command = tools_testing::Quoted(VANTREL_CXX_COMPILER) + " -std=c++20 -fsyntax-only";
    for (const std::string& included : folders)
        command += " -I" + tools_testing::Quoted(included);
    const auto compiled =
        tools_testing::RunWithoutDisplay(command + " " + tools_testing::Quoted(source));
    if (found) {
        EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
        return;
    }
    EXPECT_NE(compiled.exitCode, 0);
    EXPECT_NE(compiled.err.find(header + ": No such file"), std::string::npos) << compiled.err;
}

} // namespace testing_support
