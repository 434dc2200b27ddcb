// Names as the program writes them (DOS habits: "\" between directories, a home "drive") turned
// into paths the system takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Both "\" and "/" separate directories in a name the program gives; the system knows only "/".
std::string withSlashes(std::string_view name);

// $HOME when it is set and not empty, else the password database's entry for this user; empty
// when neither knows.
std::string homeDirectory();

// The process's current directory; empty when the system cannot tell.
std::string currentDirectory();

// "~" alone or "~/..." at the start stands for `home`; nothing when it does and no home is known.
// Any other name comes back unchanged ("~user" is a plain name).
std::optional<std::string> expandHome(std::string_view name, std::string_view home);

// A relative name taken under `base`; an absolute one as it is.
std::string absoluteUnder(std::string_view base, std::string_view name);

// What the system resolves the path to, without ".", ".." or symbolic links; nothing when a part
// of it does not exist or it is too long.
std::optional<std::string> canonicalPath(const std::string& path);

} // namespace platform
