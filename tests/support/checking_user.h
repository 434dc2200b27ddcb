// Permissions do not stop root, and the tests run as root where CI runs them. A check of what a
// file's or folder's mode forbids runs as the unprivileged user "nobody" instead; run by an
// ordinary user, it runs as that user.
#pragma once

#include <filesystem>

namespace testing_support {

// `path` becomes the checking user's, and every folder above it lets others pass through, so
// that the checking user meets exactly the mode a test gives `path` and nothing else.
void HandToCheckingUser(const std::filesystem::path& path);

// While it lives, the process reads and writes as the checking user.
class AsCheckingUser {
  public:
    AsCheckingUser();
    ~AsCheckingUser();
    AsCheckingUser(const AsCheckingUser&) = delete;
    AsCheckingUser& operator=(const AsCheckingUser&) = delete;

  private:
    bool switched_ = false;
};

} // namespace testing_support
