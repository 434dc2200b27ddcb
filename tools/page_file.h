// Writing a page so that no file is lost to it: never over the document it shows, and over an
// older file only once the new page is whole.
#pragma once

#include "platform/inspection/inspection.h"

#include <optional>
#include <string>

namespace render {

// Whether the two names lead to one file, through any links, hard or symbolic.
bool SameFile(const std::string& first, const std::string& second);

// The page written at `pageName`. A regular file there (or where its symbolic links lead) is
// replaced only once the page is complete and on the disk; until then the page grows in a
// temporary file beside it, which a failure removes; one this process may not write is left
// alone. A device or a pipe is written straight,
// having no contents to lose. Empty when written; otherwise why not.
std::optional<std::string> WritePage(const std::string& pageName, const platform::ImageView& image);

} // namespace render
