/*
 * Turns program names into system paths in separate steps that callers chain: slashes first, then
 * the home directory, then an absolute path, then the canonical one. Only the last needs the path
 * to exist; the first three work on text alone.
 */
#include "files/posix_path.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string withSlashes(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    // The entry lies in storage that a later password lookup may overwrite, so the path is
    // returned as a copy.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::optional<std::string> expandHome(std::string_view name, std::string_view home) {
    const bool startsAtHome = name == "~" || name.starts_with("~/");
    if (!startsAtHome)
        return std::string(name);
    if (home.empty())
        return std::nullopt;
    return std::string(home) + std::string(name.substr(1));
}

std::string absoluteUnder(std::string_view base, std::string_view name) {
    if (name.starts_with('/'))
        return std::string(name);
    std::string path(base);
    // A base of "/" must not gain a second slash: "/" and "a" give "/a".
    if (!path.ends_with('/'))
        path += '/';
    return path + std::string(name);
}

std::optional<std::string> canonicalPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, hence the release through
    // free.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

} // namespace platform
