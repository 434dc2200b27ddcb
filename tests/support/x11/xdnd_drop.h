// A file dragged from another program and dropped on a window, as a file manager does it on X:
// the drag-and-drop protocol (XDND) spoken from a window of the test's own, the file offered as
// a text/uri-list.
#pragma once

#include <string>

namespace testing_support {

// What a drag's source says that names what is not there, as a source that went away, or one
// that misbehaves, leaves it.
enum class BogusDrag {
    TypesFromNowhere, // XdndEnter with more than three types, to be read from a window nobody has
    TypeThatIsNoAtom, // XdndEnter naming its one type by an atom that is none
    DropFromNowhere,  // XdndEnter, XdndPosition and XdndDrop of a text/uri-list, from a window
                      // nobody has
};

// Says `drag` to the window `target` of `display`, at the screen point (x, y). False if the
// display cannot be reached.
bool SendBogusDrag(const std::string& display, unsigned long target, int x, int y, BogusDrag drag);

// Drops `path` on the window `target` of `display` at the screen point (x, y). True once the
// target has said it accepts the drop and has taken the file's name; false if it never did.
bool DropFileOnWindow(const std::string& display, unsigned long target, int x, int y,
                      const std::string& path);

} // namespace testing_support
