// HOME pointed at a folder of the test's own for as long as the object lives, so that the home
// drive and "~" lead into the test's files, then given back what it held.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class ScopedHome {
  public:
    explicit ScopedHome(const std::string& folder) {
        if (const char* home = std::getenv("HOME"))
            saved_ = home;
        ::setenv("HOME", folder.c_str(), 1);
    }
    ~ScopedHome() {
        if (saved_)
            ::setenv("HOME", saved_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

  private:
    std::optional<std::string> saved_;
};

} // namespace testing_support
