// A book's chapters in a real window, with the keys typed on the X display: Ctrl+Page Down and
// Up bring the next and the previous chapter's line to the top, and Ctrl+T's dialog, Down and
// Enter the one chosen, each shown to the pixel.
#include "tests/shell/chapter_book.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testing_support::RealWindowTest;

class RealWindowChapters : public RealWindowTest {
  protected:
    const program_testing::ChapterBook book;
    const testing_support::ViewerDocument document{"chapters.gb", book.text};
    const testing_support::DialogOnScreen chaptersDialog =
        testing_support::DialogOnScreen::of("CHAPTERS");
};

TEST_F(RealWindowChapters, TheKeysAndTheDialogBringTheChapterToTheTop) {
    std::ofstream(folder() / document.name, std::ios::binary) << book.text.bytes();
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, document, false));
    const testing_support::ClientLayout layout = testing_support::LayoutIn(*main, book.text);
    const auto top = [&](int chapter) {
        return book.topOf(chapter, layout.charsPerLine, layout.lastTop());
    };
    expectText(*main, document, 0);
    const struct {
        const char* keys; // as xdotool names them
        int chapter;
    } presses[] = {{"ctrl+Next", 0}, {"ctrl+Next", 1}, {"ctrl+Next", 2}, {"ctrl+Prior", 1}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        desktop().key(press.keys);
        expectText(*main, document, top(press.chapter));
        if (HasFatalFailure())
            return;
    }
    desktop().key("ctrl+t");
    const auto dialog = chaptersDialog.among(desktop().waitForWindows(
        [&](const auto& windows) { return chaptersDialog.among(windows).has_value(); },
        testing_support::kPatience));
    ASSERT_TRUE(dialog) << "Ctrl+T shows no dialog\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*dialog));
    // From the chapter of the top line, the second, three on.
    desktop().key("Down Down Down Return");
    const auto after = desktop().waitForWindows(
        [&](const auto& windows) { return !chaptersDialog.among(windows); },
        testing_support::kPatience);
    ASSERT_FALSE(chaptersDialog.among(after)) << "Enter leaves the dialog up";
    expectText(*main, document, top(4));
    closeAndExpectExitZero();
}

} // namespace
