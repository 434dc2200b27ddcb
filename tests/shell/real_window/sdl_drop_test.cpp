// Files dropped on the viewer's window from another program in a real X server, the drag and
// drop protocol spoken as a file manager speaks it: a book dropped on the empty window opens, a
// folder changes nothing, and another book dropped over the first takes its place.
#include "tests/support/x11/real_viewer.h"
#include "tests/support/x11/xdnd_drop.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DropFileOnWindow;
using testing_support::RealWindowTest;

class RealDrop : public RealWindowTest {};

TEST_F(RealDrop, ABookDroppedOnTheWindowOpensAndAFolderChangesNothing) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    expectBlank(*main, "before any drop");
    const auto drop = [&](const std::filesystem::path& path) {
        return DropFileOnWindow(desktop().display(), main->id, main->x + main->width / 2,
                                main->y + main->height / 2, path.string());
    };
    ASSERT_TRUE(drop(folder() / poem.name)) << "the viewer's window took no drop";
    expectText(*main, poem, 0);
    ASSERT_TRUE(drop(folder() / "chapters")) << "a folder's drop was not taken";
    ASSERT_TRUE(drop(folder() / novel.name));
    expectText(*main, novel, 0);
    closeAndExpectExitZero();
}

} // namespace
