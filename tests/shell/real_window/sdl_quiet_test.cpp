// A viewer prints nothing but its own messages and starts no other program. The real viewer, in a
// real window, under strace, on a machine with no sound (ALSA with no card in its configuration)
// and a session with no D-Bus bus (no address in the environment, none at $XDG_RUNTIME_DIR/bus):
// a bad name typed in the Open dialog beeps, and the whole run leaves stderr empty and starts no
// process.
#include "tests/support/temp_file.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::kPatience;
using testing_support::RealWindowTest;
using x_display::Clock;

namespace fs = std::filesystem;

class RealWindowQuiet : public RealWindowTest {
  protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        ASSERT_EQ(x_display::run("strace -V > /dev/null"), 0) << "no strace (Debian's strace)";
        fs::create_directory(runtimeDir_);
        std::ofstream(soundConfig_).close();
        std::ofstream script(script_);
        // LeakSanitizer cannot look at a traced process and would end a sanitizer build with a
        // failure of its own.
        script << "#!/bin/sh\n"
               << "unset DBUS_SESSION_BUS_ADDRESS\n"
               << "export XDG_RUNTIME_DIR=" << runtimeDir_ << "\n"
               << "export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" << soundConfig_ << "\n"
               << "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
               << "export ASAN_OPTIONS\n"
               << "exec strace -f -qq -e signal=none -o " << log_
               << " -e trace=execve,execveat,fork,vfork,clone,clone3,openat "
               << viewerProgram().string() << "\n";
        script.close();
        fs::permissions(script_, fs::perms::owner_all);
    }

    std::vector<std::string> calls() const {
        std::ifstream in(log_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Whether the viewer has read the sound's configuration: the beep has gone to ALSA.
    bool soundAsked() const {
        for (const std::string& line : calls())
            if (line.find("openat(") != std::string::npos &&
                line.find(soundConfig_.string()) != std::string::npos)
                return true;
        return false;
    }
    // The calls that started a process or ran a program, but for the viewer's own start.
    std::vector<std::string> processesStarted() const {
        std::vector<std::string> started;
        bool viewerRun = false;
        for (const std::string& line : calls()) {
            const bool runs = line.find(" execve(") != std::string::npos ||
                              line.find(" execveat(") != std::string::npos;
            if (runs && !viewerRun) {
                viewerRun = true;
                continue;
            }
            const bool forks = line.find(" fork(") != std::string::npos ||
                               line.find(" vfork(") != std::string::npos;
            // A clone without CLONE_THREAD makes a process: fork(), posix_spawn(), system().
            const bool clones = (line.find(" clone(") != std::string::npos ||
                                 line.find(" clone3(") != std::string::npos) &&
                                line.find("CLONE_THREAD") == std::string::npos;
            if (runs || forks || clones)
                started.push_back(line);
        }
        return started;
    }

    testing_support::TempDir traceDir_;
    const fs::path runtimeDir_ = traceDir_.path() / "runtime";
    const fs::path soundConfig_ = traceDir_.path() / "alsa.conf";
    const fs::path script_ = traceDir_.path() / "traced";
    const fs::path log_ = traceDir_.path() / "calls";
};

TEST_F(RealWindowQuiet, ABeepWithoutSoundAndAWholeRunPrintNothingAndStartNothing) {
    startThrough(script_.string());
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(chooseOpen(*main, false));
    desktop().type("nosuch");
    desktop().key("Return");
    const auto deadline = Clock::now() + kPatience;
    while (!soundAsked() && viewer().alive() && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(soundAsked()) << "the bad name does not beep\n" << viewer().said();
    EXPECT_TRUE(openDialog_.among(desktop().shownWindows())) << "the dialog goes on a bad name";
    desktop().key("Escape");
    ASSERT_TRUE(waitForTheDialogToGo("Escape leaves the dialog up"));
    closeAndExpectExitZero();
    EXPECT_EQ(viewer().said(), "");
    const std::vector<std::string> started = processesStarted();
    EXPECT_TRUE(started.empty()) << started.size() << " started, the first:\n" << started.front();
}

} // namespace
