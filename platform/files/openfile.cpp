#include "files/winfiles.h"

#include "files/posix_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The DOS error codes nErrCode has always held.
constexpr WORD kFileNotFound = 2;
constexpr WORD kPathNotFound = 3;
constexpr WORD kAccessDenied = 5;

WORD errorCodeFor(int error) {
    switch (error) {
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kPathNotFound;
    case EACCES:
    case EPERM:
        return kAccessDenied;
    default:
        return kFileNotFound;
    }
}

// The name in the dialog's manner: either separator, "~" for the home directory.
std::optional<std::string> dialogName(LPCSTR lpFileName) {
    return platform::expandHome(platform::withSlashes(lpFileName), platform::homeDirectory());
}

// The name as the system sees it, the current directory in front.
std::optional<std::string> systemPath(LPCSTR lpFileName, UINT wStyle) {
    if (*lpFileName == '\0')
        return std::nullopt;
    const auto expanded =
        (wStyle & OF_SYSTEMNAME) ? std::optional<std::string>(lpFileName) : dialogName(lpFileName);
    if (!expanded)
        return std::nullopt;
    if (expanded->starts_with('/'))
        return expanded;
    const std::string current = platform::currentDirectory();
    if (current.empty())
        return std::nullopt;
    return platform::absoluteUnder(current, *expanded);
}

// Only what can be read as text counts: a directory, FIFO, device or socket would either fail
// later or, worse, make the layout wait or read forever.
WORD checkReadableRegularFile(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return errorCodeFor(errno);
    if (!S_ISREG(info.st_mode))
        return kFileNotFound;
    // The ids the process reads with, which are not always the ones it was started with.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0)
        return errorCodeFor(errno);
    return 0;
}

// The directory resolved the way the system resolved it ("link/.." is where the link leads,
// not where it stands), the file's own name kept even when it is a link.
std::optional<std::string> fullPathOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
    const auto canonical = platform::canonicalPath(directory);
    if (!canonical)
        return std::nullopt;
    const std::string name = path.substr(slash + 1);
    return *canonical == "/" ? "/" + name : *canonical + "/" + name;
}

} // namespace

int OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT wStyle) {
    if (lpFileName == nullptr || lpReOpenBuff == nullptr)
        return -1;
    lpReOpenBuff->nErrCode = kFileNotFound;
    if ((wStyle & OF_EXIST) == 0)
        return -1;
    const auto path = systemPath(lpFileName, wStyle);
    if (!path)
        return -1;
    if (WORD error = checkReadableRegularFile(*path); error != 0) {
        lpReOpenBuff->nErrCode = error;
        return -1;
    }
    const auto full = fullPathOf(*path);
    if (!full || full->size() >= sizeof lpReOpenBuff->szPathName) {
        lpReOpenBuff->nErrCode = kPathNotFound;
        return -1;
    }
    std::memcpy(lpReOpenBuff->szPathName, full->c_str(), full->size() + 1);
    lpReOpenBuff->nErrCode = 0;
    return 0;
}
