// What must hold after every action of a random user, whatever the user did: the view inside
// the document and agreeing with the thumb, an open file inside the walk's folder, the main
// window disabled exactly while a dialog is up, the client size the program heard of, and
// nothing but paper and ink in the client.
#pragma once

#include "platform/headless/headless_backend.h"

#include <filesystem>
#include <string>

namespace random_walk {

// Empty while everything holds; otherwise what does not. `cameHome` says that the walk has
// just typed "~" into the Open dialog, which must then list `root`, the home folder.
std::string BrokenInvariant(const platform::HeadlessBackend& backend,
                            const std::filesystem::path& root, bool cameHome);

} // namespace random_walk
