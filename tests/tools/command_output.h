// A command run through the shell, as a user at a terminal runs it: what it printed on stdout
// and stderr, and its exit code.
#pragma once

#include "tests/support/temp_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace tools_testing {

struct CommandOutput {
    int exitCode = -1; // -1 when it did not exit by itself
    std::string out, err;
};

inline std::string FileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path or argument quoted for the shell.
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `command` in `folder` (the current one when empty), with no display and no backend asked
// for, and nothing on its stdin.
inline CommandOutput RunWithoutDisplay(const std::string& command,
                                       const std::filesystem::path& folder = {}) {
    const testing_support::TempDir outputs;
    const auto out = outputs.path() / "out", err = outputs.path() / "err";
    std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u VANTREL_BACKEND " + command + " >" +
                       Quoted(out) + " 2>" + Quoted(err) + " </dev/null";
    if (!folder.empty())
        line = "cd " + Quoted(folder) + " && " + line;
    const int status = std::system(line.c_str());
    CommandOutput output;
    if (status != -1 && WIFEXITED(status))
        output.exitCode = WEXITSTATUS(status);
    output.out = FileContents(out);
    output.err = FileContents(err);
    return output;
}

} // namespace tools_testing
