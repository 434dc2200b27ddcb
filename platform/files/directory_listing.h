// What the Open dialog's list shows for a pattern path: the matching files, the subdirectories and
// the "drives" (the root and the home directory), worked out from the file system alone, with no
// window and no change to the process, so that it can be tested on a directory tree by itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ListedKind { File, Directory, ParentDirectory, RootDrive, HomeDrive };

struct ListedEntry {
    ListedKind kind = ListedKind::File;
    // A file or directory: its name exactly as the system has it, whatever its bytes. The
    // parent: "..". The root drive: "/". The home drive: the home directory's path.
    std::string name;
    // What the list shows: "NOVEL.GB", "[sub]", "[..]", "[-/-]", "[-~-]"; a name that is not
    // valid UTF-8 or holds control characters with those bytes escaped as "\xNN".
    std::string display;

    friend bool operator==(const ListedEntry&, const ListedEntry&) = default;
};

struct ListingRequest {
    // "pattern", "dir\pattern" or "dir/pattern"; dir relative, absolute or starting with "~".
    // The pattern is whatever follows the last separator, and may be empty (every file).
    std::string_view patternPath;
    std::string_view currentDirectory; // absolute; a relative dir is taken under it
    std::string_view homeDirectory;    // empty when unknown: no home drive, and "~" fails
    bool files = true;
    bool directories = true; // "[..]" and the subdirectories
    bool drives = true;
    // dir is a path as the system has it (a listed folder, a document's folder): only slashes
    // separate inside it and "~" is a name like any other.
    bool systemName = false;
};

struct DirectoryListing {
    std::string directory; // canonical and absolute: the directory to change into
    std::string pattern;   // the pattern alone, never longer than the pattern path
    std::vector<ListedEntry> entries;
};

// Files sorted by name without regard to case, then "[..]" (unless at the root) and the
// subdirectories likewise sorted, then the root drive and the home drive. Only regular files are
// files: FIFOs, sockets and devices are not listed. Hidden names are listed too (the pattern
// decides for files). Nothing when the directory does not exist, is no directory, or cannot be
// read or searched.
std::optional<DirectoryListing> listDirectory(const ListingRequest& request);

// "*" matches any run of characters, "?" exactly one, every other character itself without
// regard to ASCII case. As on DOS, a trailing ".*" also matches a name with no extension, so "*.*"
// matches every name. An empty pattern matches every name.
bool matchesPattern(std::string_view pattern, std::string_view name);

} // namespace platform
