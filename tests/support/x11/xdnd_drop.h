// A file dragged from another program and dropped on a window, as a file manager does it on X:
// the drag-and-drop protocol (XDND) spoken from a window of the test's own, the file offered as
// a text/uri-list.
#pragma once

#include <string>

namespace testing_support {

// Drops `path` on the window `target` of `display` at the screen point (x, y). True once the
// target has said it accepts the drop and has taken the file's name; false if it never did.
bool DropFileOnWindow(const std::string& display, unsigned long target, int x, int y,
                      const std::string& path);

} // namespace testing_support
