/*
 * Answers where windows and files stand, from the backend's records and the file system. A window
 * without a record counts as neither shown nor minimised.
 */
#include "tests/support/walk_scene.h"

#include "platform/inspection/inspection.h"
#include "platform/win.h"

#include <algorithm>

namespace random_walk {

namespace fs = std::filesystem;

platform::NativeWindow TopShown(const platform::HeadlessBackend& backend,
                                platform::NativeWindowKind kind) {
    const auto windows = backend.windowsBottomToTop();
    // The list runs bottom to top, so going backwards makes the first match the topmost.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (const auto* record = backend.record(*window);
            record && record->shown && record->request.kind == kind)
            return *window;
    return 0;
}

bool MainMinimised(const platform::HeadlessBackend& backend) {
    const auto* record = backend.record(backend.mainWindow());
    return record && record->minimised;
}

bool InsideTree(const fs::path& root, const fs::path& path) {
    std::error_code error;
    // Links and ".." are resolved first; a path that does not exist fails here and counts as
    // outside.
    const fs::path canonical = fs::canonical(path, error);
    if (error)
        return false;
    // Whole components are compared: /tmp/walk holds /tmp/walk/sub but not /tmp/walker.
    return std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end()).first ==
           root.end();
}

std::string At(POINT point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

} // namespace random_walk
