// The viewer as a process of its own, started as a user or a desktop starts it, its standard
// error kept for the test to read.
#pragma once

#include "tests/support/temp_file.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace testing_support {

// The program started in `directory` on `display`, with HOME at `home` and no sound; killed if
// the test ends before it does. A start that failed, in the test's process or in the child
// before the program ran, is kept as the reason and the program is taken as ended.
class RealViewer {
  public:
    RealViewer(const std::string& program, const std::string& display,
               const std::filesystem::path& directory, const std::filesystem::path& home);
    ~RealViewer();
    RealViewer(const RealViewer&) = delete;
    RealViewer& operator=(const RealViewer&) = delete;

    // Whether the process still runs; once it has ended, how it ended is kept.
    bool alive();
    // The exit code once the program has ended within the time; a signal counts as 128 + its
    // number, as a shell tells it. Nothing for a program that never started.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    // "still running", "exit code N", "killed by signal N", or why it never ran.
    std::string howItEnded() const;

    // What the viewer wrote on its standard error.
    std::string said() const;
    // How many threads the process runs now; 0 once it has ended.
    int threads() const;

  private:
    void start(const std::string& program, const std::string& display,
               const std::filesystem::path& directory, const std::filesystem::path& home);

    TempDir logDir_;
    std::string log_;
    pid_t pid_ = -1; // the child's while it is ours to wait for, else -1
    std::optional<int> status_;
    std::string failure_; // the step that failed and why; empty while all went well
};

} // namespace testing_support
