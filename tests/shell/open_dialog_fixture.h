// The whole program with the Open dialog to drive: the test's own home drive, its folder as the
// process's directory, and the dialog's parts by their ids.
#pragma once

#include "tests/shell/program_fixture.h"
#include "tests/support/scoped_home.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace program_testing {

class OpenDialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The home drive is a folder of the test's own, so that walking into it stays inside.
        ownHome_.emplace(home.path().string());
        here = std::filesystem::canonical(dir.path()).string();
    }
    void TearDown() override {
        ownHome_.reset();
        ProgramTest::TearDown();
    }

    HWND dialog() const { return activeWindow(); }
    HWND list() const { return GetDlgItem(dialog(), IDD_FLIST); }
    bool dialogOpen() const { return list() != HWND{}; }
    std::string edit() const { return dialogText(dialog(), IDD_FNAME); }
    std::string shownDirectory() const { return dialogText(dialog(), IDD_FPATH); }
    // The process's directory as the system has it; empty once it is removed.
    static std::string cwd() {
        char buffer[PATH_MAX];
        return ::getcwd(buffer, sizeof buffer) ? buffer : "";
    }
    // After a click in the list the focus is there: the user clicks into the edit first.
    void retypeInEdit(const std::string& text) {
        clickItem(dialog(), IDD_FNAME);
        retype(text);
    }

    testing_support::TempDir home;
    std::string here; // dir, canonical

  private:
    std::optional<testing_support::ScopedHome> ownHome_;
};

} // namespace program_testing
