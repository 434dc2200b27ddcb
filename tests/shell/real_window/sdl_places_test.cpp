// A book's place in a real window, with the keys typed on the X display: a book moved on and
// closed comes back at the text line left, chosen by its digit from the last books in the File
// popup, and the viewer ends with its places written in its own folder under HOME.
#include "tests/shell/known_text.h"
#include "tests/support/x11/client_on_screen.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::RealWindowTest;

class RealWindowPlaces : public RealWindowTest {
  protected:
    const testing_support::ViewerDocument document{"novel.gb", program_testing::NumberedBook(300)};
};

TEST_F(RealWindowPlaces, TheLastBookComesBackWhereItWasLeft) {
    std::ofstream(folder() / document.name, std::ios::binary) << document.text.bytes();
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, document, false));
    const testing_support::ClientLayout layout = testing_support::LayoutIn(*main, document.text);
    const int left = std::min(3 * layout.rows, layout.lastTop());
    desktop().key("Next Next Next");
    expectText(*main, document, left);
    chooseFromFile(*main, 1, false); // Close
    expectBlank(*main, "after Close");

    ASSERT_TRUE(hasKeyboard(*main));
    desktop().key("F10");
    waitUntil([&](const x_display::Screenshot& shot) { return fileLit(shot, *main); });
    desktop().key("Down");
    const auto file = popup(
        desktop().waitForWindows([&](const auto& windows) { return popup(windows).has_value(); },
                                 testing_support::kPatience));
    ASSERT_TRUE(file) << "no File popup\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*file));
    desktop().key("1");
    const int textLine = document.text.textLineOf(left, layout.charsPerLine);
    expectText(
        *main, document,
        std::min(document.text.firstScreenLineOf(textLine, layout.charsPerLine), layout.lastTop()));
    closeAndExpectExitZero();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() / ".local/state/vantrel/places"));
}

} // namespace
