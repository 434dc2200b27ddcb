// The one version of the build, wherever a user or a tool reads it: the programs, the manual
// pages, the metainfo's newest release and the changes.
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

struct VersionPlace {
    const char* what;
    std::string (*read)(); // what holds the version, read when the case runs
    std::string before;    // a regular expression of what comes just before its first showing
};

std::string Source(const std::string& path) {
    return tools_testing::FileContents(std::string(VANTREL_SOURCE_DIR) + "/" + path);
}

std::string Printed(const std::string& program) {
    return tools_testing::RunWithoutDisplay(program + " --version").out;
}

const VersionPlace kPlaces[] = {
    {"the viewer's --version", [] { return Printed(BUILT_PROGRAM("vantrel")); }, "^vantrel "},
    {"vantrel-render's --version", [] { return Printed(BUILT_PROGRAM("vantrel-render")); },
     "^vantrel-render "},
    {"the viewer's manual page", [] { return Source("desktop/vantrel.1"); },
     R"(^\.TH VANTREL 1 "[^"]+" "vantrel )"},
    {"vantrel-render's manual page", [] { return Source("desktop/vantrel-render.1"); },
     R"(^\.TH VANTREL\\-RENDER 1 "[^"]+" "vantrel )"},
    {"the metainfo's newest release", [] { return Source("desktop/vantrel.metainfo.xml"); },
     R"(<releases>\s*<release version=")"},
    {"the newest of the changes", [] { return Source("CHANGELOG.md"); }, R"(^# Changes\n\n## )"},
};

class Version : public ::testing::TestWithParam<VersionPlace> {};

TEST_P(Version, IsTheBuildsOwn) {
    std::smatch found;
    const std::string text = GetParam().read();
    ASSERT_TRUE(std::regex_search(text, found,
                                  std::regex(GetParam().before + R"(([0-9]+\.[0-9]+\.[0-9]+))")))
        << text.substr(0, 200);
    EXPECT_EQ(found[1], VANTREL_VERSION);
}

INSTANTIATE_TEST_SUITE_P(Places, Version, ::testing::ValuesIn(kPlaces),
                         testing_support::CaseNames(kPlaces, &VersionPlace::what));

} // namespace
