// The Open dialog in a real window, worked as a user works it: by the keyboard alone (Tab,
// Shift-Tab, typing, Enter, Space) and by the mouse in its list (clicks and double clicks on
// files, on [..] and on a folder). Each case starts the viewer afresh and ends, once the dialog
// has gone, with the chosen document to the pixel (or nothing after a cancel) and exit 0 on a
// close request.
#include "shell/resource.h"
#include "tests/support/case_names.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::kChaptersEntries;
using testing_support::kFolderEntries;
using testing_support::RealWindowTest;
using testing_support::ScreenPoint;
using x_display::Screenshot;

// ---- By the keyboard alone ----------------------------------------------------------------

// One thing the user does in the dialog: keys for xdotool key, or text to type.
struct DialogStep {
    enum { Keys, Text } kind;
    const char* what;
};
constexpr DialogStep Keys(const char* keys) {
    return {DialogStep::Keys, keys};
}
constexpr DialogStep Text(const char* text) {
    return {DialogStep::Text, text};
}

struct KeyboardUse {
    const char* what;
    std::vector<DialogStep> steps;
    const char* opens; // the document shown after, empty when the dialog is cancelled
};
void PrintTo(const KeyboardUse& use, std::ostream* out) {
    *out << use.what;
}

class RealWindowDialogKeys : public RealWindowTest,
                             public ::testing::WithParamInterface<KeyboardUse> {};

// The dialog comes by F10, Down, Enter, with the keyboard in the name; the first row's steps
// follow.
TEST_P(RealWindowDialogKeys, OpensOrCancelsAsTheKeysSay) {
    const KeyboardUse& use = GetParam();
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(chooseOpen(*main, false));
    for (const DialogStep& step : use.steps) {
        if (step.kind == DialogStep::Keys)
            desktop().key(step.what);
        else
            desktop().type(step.what);
    }
    ASSERT_TRUE(waitForTheDialogToGo("the dialog stays"));
    expectOpened(*main, use.opens);
    closeAndExpectExitZero();
}

const KeyboardUse kKeyboardUses[] = {
    {"Tab and Shift-Tab come back to the name, which typing replaces",
     {Keys("Tab shift+Tab"), Text("poem"), Keys("Return")},
     "poem.gb"},
    {"Down in the list takes its first file and Enter opens it",
     {Keys("Tab Down Return")},
     "novel.gb"},
    {"a typed folder is listed, then a name in it opens",
     {Text("chapters"), Keys("Return Tab shift+Tab"), Text("one"), Keys("Return")},
     "one.gb"},
    {"Tab to Cancel and Enter cancels", {Keys("Tab Tab Tab Return")}, ""},
    {"Shift-Tab from the name to Cancel and Space cancels", {Keys("shift+Tab space")}, ""},
};

INSTANTIATE_TEST_SUITE_P(Uses, RealWindowDialogKeys, ::testing::ValuesIn(kKeyboardUses),
                         testing_support::CaseNames(kKeyboardUses, &KeyboardUse::what));

// ---- The list by the mouse ----------------------------------------------------------------

// A click or double click on a row of the list, or a click on Open, and how many rows the list
// shows after it: a folder entered shows its own; 0 when the dialog is to go.
struct ListStep {
    enum { Click, DoubleClick, OpenButton } gesture;
    int row;
    int rowsAfter;
};

struct ListUse {
    const char* what;
    const char* startIn; // the viewer's folder below the test's, empty for the test's own
    std::vector<ListStep> steps;
    const char* opens;
};
void PrintTo(const ListUse& use, std::ostream* out) {
    *out << use.what;
}

class RealWindowDialogList : public RealWindowTest, public ::testing::WithParamInterface<ListUse> {
  protected:
    // The list is shown with `rows` rows, waited for.
    void expectListed(const testing_support::ShownWindow& dialog, int rows) {
        const auto listed = [&](const Screenshot& shot) {
            return openDialog_.listShows(shot, dialog, IDD_FLIST, rows);
        };
        EXPECT_TRUE(listed(waitUntil(listed))) << "the list does not show " << rows << " rows";
    }
};

TEST_P(RealWindowDialogList, OpensTheFileTheUserPointsAt) {
    const ListUse& use = GetParam();
    start(use.startIn);
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    const auto dialog = chooseOpen(*main, true);
    ASSERT_TRUE(dialog);
    expectListed(*dialog, std::string(use.startIn).empty() ? kFolderEntries : kChaptersEntries);
    for (const ListStep& step : use.steps) {
        // Each gesture only once the list shows what the one before it made of it.
        if (HasFailure())
            return;
        const ScreenPoint row = openDialog_.listRow(*dialog, IDD_FLIST, step.row);
        const ScreenPoint openButton = openDialog_.control(*dialog, IDOK).centre();
        switch (step.gesture) {
        case ListStep::Click:
            desktop().click(row.x, row.y);
            break;
        case ListStep::DoubleClick:
            desktop().doubleClick(row.x, row.y);
            break;
        case ListStep::OpenButton:
            desktop().click(openButton.x, openButton.y);
            break;
        }
        if (step.rowsAfter > 0)
            expectListed(*dialog, step.rowsAfter);
    }
    ASSERT_TRUE(waitForTheDialogToGo("the dialog stays"));
    expectOpened(*main, use.opens);
    closeAndExpectExitZero();
}

// Rows of the test's folder: 0 novel.gb, 1 poem.gb, 2 [..], 3 [chapters]; of chapters: 0 one.gb,
// 1 [..].
const ListUse kListUses[] = {
    {"a double click on a file opens it", "", {{ListStep::DoubleClick, 0, 0}}, "novel.gb"},
    {"a click on a file, then Open",
     "",
     {{ListStep::Click, 1, kFolderEntries}, {ListStep::OpenButton, 0, 0}},
     "poem.gb"},
    {"a double click on a folder enters it, one on its file opens it",
     "",
     {{ListStep::DoubleClick, 3, kChaptersEntries}, {ListStep::DoubleClick, 0, 0}},
     "one.gb"},
    {"a double click on [..] goes up, one on a file there opens it",
     "chapters",
     {{ListStep::DoubleClick, 1, kFolderEntries}, {ListStep::DoubleClick, 1, 0}},
     "poem.gb"},
    {"a click on a folder and Open enter it, a click on its file and Open open that",
     "",
     {{ListStep::Click, 3, kFolderEntries},
      {ListStep::OpenButton, 0, kChaptersEntries},
      {ListStep::Click, 0, kChaptersEntries},
      {ListStep::OpenButton, 0, 0}},
     "one.gb"},
};

INSTANTIATE_TEST_SUITE_P(Uses, RealWindowDialogList, ::testing::ValuesIn(kListUses),
                         testing_support::CaseNames(kListUses, &ListUse::what));

} // namespace
