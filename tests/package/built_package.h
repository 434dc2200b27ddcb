// The Debian package of this build, made as `cmake --build build --target package` makes it,
// but by CPack alone into a folder of the test's own: the build's tree is only read.
#pragma once

#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace package_testing {

inline std::string DebianVersion() {
    return std::string(VANTREL_VERSION) + "-1";
}

inline std::string PackageFileName() {
    return "vantrel_" + DebianVersion() + "_amd64.deb";
}

// The package made in `folder`, or an empty path after a failure of the test saying why.
inline std::filesystem::path MakePackage(const std::filesystem::path& folder) {
    const std::filesystem::path cpack =
        std::filesystem::path(VANTREL_CMAKE).parent_path() / "cpack";
    const auto made = tools_testing::RunWithoutDisplay(
        tools_testing::Quoted(cpack.string()) + " --config " +
        tools_testing::Quoted(std::string(BUILD_TO_INSTALL) + "/CPackConfig.cmake") + " -B " +
        tools_testing::Quoted(folder.string()));
    const std::filesystem::path deb = folder / PackageFileName();
    if (made.exitCode != 0 || !std::filesystem::exists(deb)) {
        ADD_FAILURE() << "cpack made no " << deb << ":\n" << made.out << made.err;
        return {};
    }
    return deb;
}

} // namespace package_testing
