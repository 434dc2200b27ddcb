// Where things are on the screen while a random user walks the program: the windows shown, the
// main window's state, and whether a path lies inside the walk's folder.
#pragma once

#include "platform/headless/headless_backend.h"

#include <filesystem>
#include <string>

namespace random_walk {

// The topmost shown native window of that kind, or 0.
platform::NativeWindow TopShown(const platform::HeadlessBackend& backend,
                                platform::NativeWindowKind kind);
bool MainMinimised(const platform::HeadlessBackend& backend);
// Whether `path` names `root` (canonical) or something inside it.
bool InsideTree(const std::filesystem::path& root, const std::filesystem::path& path);

// "(x, y)".
std::string At(POINT point);

} // namespace random_walk
