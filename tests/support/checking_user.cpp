/*
 * Lets a test running as root meet file permissions as an unprivileged user does: a path is given
 * to uid and gid 65534, then an object switches the effective ids for as long as it lives. The
 * handing over comes first, while the process may still chown.
 */
#include "tests/support/checking_user.h"

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool isRoot() {
    return ::geteuid() == 0;
}

} // namespace

void HandToCheckingUser(const std::filesystem::path& path) {
    const auto full = std::filesystem::absolute(path);
    if (isRoot() && ::chown(full.c_str(), kNobody, kNogroup) != 0)
        throw std::runtime_error("cannot hand " + full.string() + " to nobody");
    for (auto folder = full.parent_path(); folder != folder.root_path();
         folder = folder.parent_path()) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0 && !(status.st_mode & S_IXOTH))
            ::chmod(folder.c_str(), (status.st_mode & 07777) | S_IXOTH);
    }
}

AsCheckingUser::AsCheckingUser() {
    if (!isRoot())
        return;
    // The group goes first, as an effective user other than 0 may not take a group it does not
    // hold.
    if (::setegid(kNogroup) != 0 || ::seteuid(kNobody) != 0)
        throw std::runtime_error("cannot act as nobody");
    switched_ = true;
}

AsCheckingUser::~AsCheckingUser() {
    // User 0 comes back first, as it is what allows the group to be set again.
    if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
        std::terminate();
}

} // namespace testing_support
