#include "files/directory_listing.h"

#include "files/posix_path.h"
#include "files/utf8.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

bool sameCharacter(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// Steps whole characters on both sides, so "?" never takes half of one; "*" backtracks one
// character at a time.
bool globMatches(std::string_view pattern, std::string_view name) {
    constexpr std::size_t kNoStar = std::string_view::npos;
    std::size_t p = 0, n = 0, afterStar = kNoStar, starMatchEnd = 0;
    while (n < name.size()) {
        const std::size_t nameChar = utf8::characterLength(name.substr(n));
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            starMatchEnd = n;
            continue;
        }
        if (p < pattern.size()) {
            const std::size_t patternChar = utf8::characterLength(pattern.substr(p));
            if (pattern[p] == '?' ||
                sameCharacter(pattern.substr(p, patternChar), name.substr(n, nameChar))) {
                p += patternChar;
                n += nameChar;
                continue;
            }
        }
        if (afterStar == kNoStar)
            return false;
        starMatchEnd += utf8::characterLength(name.substr(starMatchEnd));
        n = starMatchEnd;
        p = afterStar;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Byte order with ASCII letters folded.
int foldedCompare(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Names that differ only in case keep a fixed order: the raw bytes decide (as unsigned bytes,
// which is how std::string compares).
bool namedBefore(const std::string& a, const std::string& b) {
    const int folded = foldedCompare(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

struct PatternPath {
    std::string directory; // up to and with the last separator; empty for the current one
    std::string pattern;
};

PatternPath split(std::string_view patternPath, bool systemName) {
    if (systemName) {
        // The separator in front of the pattern may be the backslash of a folder's "name";
        // before it, a backslash is part of a name.
        const std::size_t end = patternPath.find_last_of("\\/");
        if (end == std::string_view::npos)
            return {{}, std::string(patternPath)};
        return {std::string(patternPath.substr(0, end)) + "/",
                std::string(patternPath.substr(end + 1))};
    }
    const std::string path = withSlashes(patternPath);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The directory the pattern path names, as the system resolves it, if it can be listed.
std::optional<std::string> listableDirectory(const PatternPath& path,
                                             const ListingRequest& request) {
    const auto expanded = request.systemName ? std::optional<std::string>(path.directory)
                                             : expandHome(path.directory, request.homeDirectory);
    if (!expanded)
        return std::nullopt;
    const bool relative = !expanded->starts_with('/');
    if (relative && !std::string_view(request.currentDirectory).starts_with('/'))
        return std::nullopt;
    const auto canonical = canonicalPath(absoluteUnder(request.currentDirectory, *expanded));
    struct stat info;
    if (!canonical || ::stat(canonical->c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::faccessat(AT_FDCWD, canonical->c_str(), R_OK | X_OK, AT_EACCESS) != 0)
        return std::nullopt;
    return canonical;
}

struct DirectoryContents {
    std::vector<std::string> files;       // regular files, links to them included
    std::vector<std::string> directories; // without "." and ".."
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry's file type (S_IFREG, S_IFDIR, ...), that of what a link leads to, or 0 for a
// dangling link or a name gone since readdir, which is simply not there. Most file systems tell
// the type with the name; asking the system about each of a hundred thousand names would cost
// more than the rest of the listing.
mode_t kindOf(int directory, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return S_IFREG;
    case DT_DIR:
        return S_IFDIR;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat info;
        return ::fstatat(directory, entry.d_name, &info, 0) == 0 ? info.st_mode & S_IFMT : 0;
    }
    default: // FIFOs, sockets and devices
        return 0;
    }
}

std::optional<DirectoryContents> readContents(const std::string& directory) {
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir)
        return std::nullopt;
    DirectoryContents contents;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0)
                return std::nullopt;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        switch (kindOf(::dirfd(dir.get()), *entry)) {
        case S_IFREG:
            contents.files.emplace_back(name);
            break;
        case S_IFDIR:
            contents.directories.emplace_back(name);
            break;
        default:
            break;
        }
    }
    return contents;
}

std::vector<ListedEntry> entriesOf(DirectoryContents& contents, const std::string& directory,
                                   const std::string& pattern, const ListingRequest& request) {
    std::vector<ListedEntry> entries;
    if (request.files) {
        std::sort(contents.files.begin(), contents.files.end(), namedBefore);
        for (const auto& name : contents.files)
            if (matchesPattern(pattern, name))
                entries.push_back({ListedKind::File, name, utf8::readable(name)});
    }
    if (request.directories) {
        if (directory != "/")
            entries.push_back({ListedKind::ParentDirectory, "..", "[..]"});
        std::sort(contents.directories.begin(), contents.directories.end(), namedBefore);
        for (const auto& name : contents.directories)
            entries.push_back({ListedKind::Directory, name, "[" + utf8::readable(name) + "]"});
    }
    if (request.drives) {
        entries.push_back({ListedKind::RootDrive, "/", "[-/-]"});
        if (!request.homeDirectory.empty())
            entries.push_back({ListedKind::HomeDrive, std::string(request.homeDirectory), "[-~-]"});
    }
    return entries;
}

} // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern.empty() || globMatches(pattern, name))
        return true;
    return pattern.ends_with(".*") && globMatches(pattern.substr(0, pattern.size() - 2), name);
}

std::optional<DirectoryListing> listDirectory(const ListingRequest& request) {
    PatternPath path = split(request.patternPath, request.systemName);
    const auto directory = listableDirectory(path, request);
    if (!directory)
        return std::nullopt;
    auto contents = readContents(*directory);
    if (!contents)
        return std::nullopt;
    DirectoryListing listing;
    listing.entries = entriesOf(*contents, *directory, path.pattern, request);
    listing.directory = *directory;
    listing.pattern = std::move(path.pattern);
    return listing;
}

} // namespace platform
