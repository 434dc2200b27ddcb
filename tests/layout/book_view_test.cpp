// The view of a book whose file changes or goes under it: a file replaced during its pass and
// closed, one gone before its view opens it, and Reload coming back to its text line.
#include "tests/layout/view_fixture.h"

#include <filesystem>
#include <string>

namespace {

using namespace view_testing;

// The file replaced by a rename while the pass is stuck in its reads, then closed: the pass
// still holds the old file, so its reads come back from it and from no other descriptor that
// took its number, and lets go of it as it ends.
TEST_F(View, ACloseDuringAPassOnAReplacedFileLetsTheFileGoWhenThePassEnds) {
    std::string text;
    while (text.size() < (4u << 20))
        text += "\xB0\xA1 some text \xC4\xE3\r\n";
    const std::string path = dir.write("big.gb", text);
    const int descriptors = OpenDescriptors();
    ReadGate gate;
    {
        const ScopedGate gated(gate);
        std::strcpy(FileName, path.c_str());
        FileOpen = 1;
        ResetView(hwnd);
        gate.waitForReaders(1);
        std::filesystem::rename(dir.write("other.gb", "other text\r\n"), path);
        EXPECT_EQ(DescriptorsOn(path + " (deleted)"), 1) << "the book's file, shared by the pass";
        close();
        EXPECT_EQ(DescriptorsOn(path + " (deleted)"), 1) << "the pass holds it past the Close";
        EXPECT_EQ(DescriptorsOn(path), 1);
    } // the gate opens, and the pass's threads end
    EXPECT_EQ(DescriptorsOn(path), 0);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// The file found by the Open dialog is gone by the time the view opens it: the beep, and no
// file is open, rather than an empty book under its name.
TEST_F(View, AFileGoneBeforeItsViewOpensItIsRefusedWithTheBeep) {
    const int beeps = backend().beeps();
    std::strcpy(FileName, (dir.path() / "gone.gb").c_str());
    FileOpen = 1;
    ResetView(hwnd);
    EXPECT_EQ(backend().beeps(), beeps + 1);
    EXPECT_EQ(FileOpen, 0);
    EXPECT_EQ(FileName[0], '\0');
    EXPECT_EQ(hBookFile, nullptr);
    EXPECT_FALSE(DocumentIndexPending());
}

// A Reload shows the first screen at once and brings its text line back to the top once its
// pass has ended; a reader who moves meanwhile stays where they went.
TEST_F(View, AReloadReturnsToItsTextLineWhenThePassEndsUnlessTheReaderMovedMeanwhile) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "waited");
        open(Lines(2000)); // a text line to every screen line
        scroll(SB_THUMBPOSITION, 700);
        ASSERT_EQ(nTopLine, 700);
        ReadGate gate;
        {
            const ScopedGate gated(gate);
            SendMessage(hwnd, WM_COMMAND, IDM_RELOAD, 0);
            gate.waitForReaders(1);
            EXPECT_EQ(nTopLine, 0) << "the first screen while the pass runs";
            if (moved)
                scroll(SB_LINEDOWN, 0);
        } // the gate opens, and the pass's threads end
        finishPass();
        EXPECT_EQ(nTopLine, moved ? 1 : 700);
        close();
    }
}

} // namespace
