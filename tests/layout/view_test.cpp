// The view against the program's main window and its scroll bar: geometry on every size change,
// the table laid out again and the view back at the top, and the scroll commands with their
// repaints. The window is the program's own, its messages handled by its own window procedure.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/base/metrics.h"
#include "platform/core/layer_context.h"
#include "platform/inspection/script_actions.h"
#include "shell/resource.h"
#include "shell/winmain.h"
#include "tests/layout/view_fixture.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace view_testing;

TEST_F(View, SizeChangesSetTheGeometry) {
    const int width = clientWidth();
    EXPECT_EQ(cxClient, width);
    EXPECT_EQ(nCharPerLine, width / xPixelPerChar);
    EXPECT_EQ(nLinePerScreen, cyClient / yPixelPerChar);
    SendMessage(hwnd, WM_SIZE, SIZEICONIC, 0);
    EXPECT_EQ(cxClient, width) << "a minimise changes nothing";
    platform::ResizeWindow(backend(), hwnd, 1500, 100);
    pump();
    EXPECT_EQ(nCharPerLine, nMaxCharPerLine) << "held at the cells of a line";
    platform::ResizeWindow(backend(), hwnd, xPixelPerChar - 1, yPixelPerChar - 1);
    pump();
    EXPECT_EQ(nCharPerLine, 0);
    EXPECT_EQ(nLinePerScreen, 0);
}

TEST_F(View, WithNoFileOpenASizeChangeLeavesTheBarAndTheTopAlone) {
    open(Lines(40));
    scroll(SB_PAGEDOWN);
    close();
    const auto before = range();
    const int top = nTopLine, position = thumb();
    platform::ResizeWindow(backend(), hwnd, 300, yPixelPerChar * 5);
    pump();
    EXPECT_EQ(range(), before);
    EXPECT_EQ(nTopLine, top);
    EXPECT_EQ(thumb(), position);
    EXPECT_EQ(nLinePerScreen, 5);
}

TEST_F(View, OpeningShowsTheBarAndLaysOutForTheNarrowerClient) {
    const int wide = clientWidth();
    open(Lines(40));
    EXPECT_EQ(clientWidth(), wide - platform::kScrollBarWidth);
    EXPECT_EQ(cxClient, clientWidth()) << "the nested WM_SIZE ran";
    EXPECT_EQ(nCharPerLine, clientWidth() / xPixelPerChar);
    EXPECT_EQ(nTotalLine, 41);
    EXPECT_EQ(range(), std::make_pair(0, 41 - nLinePerScreen));
    EXPECT_EQ(thumb(), 0);
    EXPECT_EQ(nTopLine, 0);
}

TEST_F(View, AResizeWithAFileOpenReturnsToTheTop) {
    open(Lines(40));
    scroll(SB_PAGEDOWN);
    ASSERT_GT(nTopLine, 0);
    platform::ResizeWindow(backend(), hwnd, 300, yPixelPerChar * 7 + 5);
    pump();
    EXPECT_EQ(nTopLine, 0);
    EXPECT_EQ(nVscrollPos, 0);
    EXPECT_EQ(thumb(), 0);
    EXPECT_EQ(range(), std::make_pair(0, 41 - 7));
}

// A resize lays the table out from what the Open learned: with the file removed after it, each
// new width still gives every text line its L / W + 1 entries and the scroll range to match.
TEST_F(View, AResizeAfterTheFileIsGoneStillLaysItOut) {
    std::string text;
    for (int line = 0; line < 30; ++line)
        text += std::string(static_cast<std::size_t>(line * 7 % 50), 'A') + "\xB0\xA1\r\n";
    open(text);
    std::filesystem::remove(FileName);
    for (const int width : {300, 1100, 100, 40, 20, 700}) {
        platform::ResizeWindow(backend(), hwnd, width, yPixelPerChar * 6);
        pump();
        const int perLine = nCharPerLine > 1 ? nCharPerLine : 1;
        int entries = 1; // the empty last text line after the last CR pair
        for (int line = 0; line < 30; ++line)
            entries += (line * 7 % 50 + 1) / perLine + 1;
        EXPECT_EQ(nTotalLine, entries) << "at " << nCharPerLine << " a line";
        EXPECT_EQ(range(), std::make_pair(0, entries - 6)) << "at " << nCharPerLine << " a line";
    }
}

TEST_F(View, ScrollCommandsMoveTheTopWithinTheRange) {
    open(Lines(40)); // 41 entries, 10 lines: bottom B = 31
    const int bottom = nTotalLine - nLinePerScreen;
    struct {
        WPARAM code;
        LONG thumb;
        int top;
    } const steps[] = {
        {SB_LINEUP, 0, 0},          {SB_LINEDOWN, 0, 1},
        {SB_PAGEDOWN, 0, 11},       {SB_THUMBTRACK, 25, 11},
        {SB_THUMBPOSITION, 25, 25}, {SB_PAGEDOWN, 0, bottom},
        {SB_LINEDOWN, 0, bottom},   {SB_PAGEUP, 0, bottom - 10},
        {SB_TOP, 0, bottom - 10},   {SB_ENDSCROLL, 0, bottom - 10},
        {SB_PAGEUP, 0, 11},         {SB_PAGEUP, 0, 1},
        {SB_PAGEUP, 0, 0},
    };
    for (const auto& step : steps) {
        scroll(step.code, step.thumb);
        EXPECT_EQ(nTopLine, step.top) << "code " << step.code;
        EXPECT_EQ(nVscrollPos, step.top);
        EXPECT_EQ(thumb(), step.top);
    }
}

TEST_F(View, OnlyAThumbThatMovesRepaints) {
    open(Lines(40));
    const int bottom = nTotalLine - nLinePerScreen;
    gPaints = 0;
    scroll(SB_LINEUP);
    EXPECT_EQ(gPaints, 0) << "at the top with the thumb at 0";
    scroll(SB_THUMBPOSITION, bottom);
    EXPECT_EQ(gPaints, 1);
    scroll(SB_LINEDOWN);
    EXPECT_EQ(gPaints, 1) << "at the bottom with the thumb there";
    scroll(SB_THUMBTRACK, 3);
    EXPECT_EQ(gPaints, 1) << "dragging does not move the view";
}

TEST_F(View, ADocumentShorterThanTheWindowNeverMoves) {
    open(Lines(3)); // 4 entries in 10 lines
    EXPECT_LT(range().second, 0);
    EXPECT_EQ(clientWidth(), cxClient) << "no bar shown";
    for (WPARAM code : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP}) {
        scroll(code);
        EXPECT_EQ(nTopLine, 0) << code;
    }
}

TEST_F(View, ADocumentOfExactlyAWindowHasTheEmptyRange) {
    open(Lines(nLinePerScreen - 1)); // nLinePerScreen entries
    EXPECT_EQ(range(), std::make_pair(0, 0));
    scroll(SB_LINEDOWN);
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(nTopLine, 0);
}

TEST_F(View, AWindowLowerThanALineScrollsOverEveryEntry) {
    open(Lines(5)); // 6 entries
    platform::ResizeWindow(backend(), hwnd, 300, yPixelPerChar - 1);
    pump();
    ASSERT_EQ(nLinePerScreen, 0);
    EXPECT_EQ(range(), std::make_pair(0, nTotalLine));
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(nTopLine, 0);
    for (int i = 0; i < 10; ++i)
        scroll(SB_LINEDOWN);
    EXPECT_EQ(nTopLine, nTotalLine);
    scroll(SB_LINEUP);
    EXPECT_EQ(nTopLine, nTotalLine - 1);
}

TEST_F(View, ABookBeyondSixteenBitPositionsScrollsToItsEnd) {
    constexpr int kLines = 70000; // beyond any 16-bit position
    open(Lines(kLines));
    const int bottom = nTotalLine - nLinePerScreen;
    ASSERT_GT(bottom, 65535);
    scroll(SB_THUMBPOSITION, bottom);
    EXPECT_EQ(nTopLine, bottom);
    EXPECT_EQ(thumb(), bottom);
    scroll(SB_LINEUP);
    EXPECT_EQ(nTopLine, bottom - 1);
}

// Until the pass is over the table holds the entries read so far, exactly as the whole table
// has them: at first the screen and the line after it, and a screen beyond each place the reader
// scrolls to, the range growing with them. The pass's end brings in the rest and leaves the view
// where the reader has taken it meanwhile.
TEST_F(View, TheTableGrowsAsTheReaderGoesBeforeThePassEnds) {
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += std::string(static_cast<std::size_t>(line % 40), 'a') + "\xB0\xA1\r\n";
    // Nothing here takes a message from the queue, where the pass's may be waiting already.
    startOpen(text);
    ASSERT_TRUE(DocumentIndexPending());
    const int n = nLinePerScreen;
    EXPECT_EQ(nTotalLine, n + 1);
    EXPECT_EQ(range(), std::make_pair(0, 1));
    EXPECT_EQ(clientWidth(), cxClient);
    SendMessage(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(nTopLine, 1);
    EXPECT_EQ(nTotalLine, 2 * n + 1);
    SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(nTopLine, 1 + n);
    SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(nTopLine, 1 + 2 * n);
    EXPECT_EQ(nTotalLine, 3 * n + 2);
    EXPECT_EQ(range(), std::make_pair(0, nTotalLine - n));
    EXPECT_EQ(thumb(), nTopLine);
    const std::vector<std::int32_t> early = entries();

    finishPass();
    EXPECT_FALSE(DocumentIndexPending());
    const std::vector<std::int32_t> whole = entries();
    ASSERT_GT(whole.size(), early.size());
    EXPECT_TRUE(std::equal(early.begin(), early.end(), whole.begin()));
    EXPECT_EQ(range(), std::make_pair(0, nTotalLine - n));
    EXPECT_EQ(nTopLine, 1 + 2 * n);
    EXPECT_EQ(thumb(), 1 + 2 * n);
}

// In every reading the entries laid out a unit at a time while the pass runs are the first
// entries of the whole table the pass's index gives.
TEST_F(View, TheEarlyEntriesOfEveryReadingBeginTheWholeTable) {
    const struct {
        const char* what;
        std::string line, lineEnd, mark;
    } forms[] = {
        {"GB2312 with LF", "\xB0\xA1\xD6\xD0", "\n", ""},
        {"UTF-8 with LF", "\xE4\xB8\xAD\xC3\xA9\xF0\x9F\x98\x80", "\n", ""},
        {"UTF-8 with CR LF and a lone CR", "\xE4\xB8\xAD", "\r\n\r", ""},
        {"UTF-8 with the mark and bytes that are no character", "\xE4\xB8\xAD\xFF\xE4\xB8", "\n",
         "\xEF\xBB\xBF"},
    };
    for (const auto& form : forms) {
        std::string text = form.mark;
        for (int line = 0; line < 200; ++line) {
            text += std::string(static_cast<std::size_t>(line % 40), 'a');
            for (int n = line % 7; n > 0; --n)
                text += form.line;
            text += form.lineEnd;
        }
        startOpen(text);
        ASSERT_TRUE(DocumentIndexPending()) << form.what;
        for (int page = 0; page < 3; ++page)
            SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
        const std::vector<std::int32_t> early = entries();
        finishPass();
        const std::vector<std::int32_t> whole = entries();
        ASSERT_GT(whole.size(), early.size()) << form.what;
        EXPECT_TRUE(std::equal(early.begin(), early.end(), whole.begin())) << form.what;
    }
}

// A resize while the pass runs lays out the first screen at the new width; the pass's end then
// lays the whole document out at that width. A pass stopped by a Close is never taken, not even
// by the next Open's view, and the message of a pass that is not the last one changes nothing.
TEST_F(View, ResizesAndClosesDuringThePass) {
    startOpen(Lines(300));
    RECT frame;
    GetWindowRect(hwnd, &frame);
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(hwnd, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top - client.bottom + yPixelPerChar * 6, TRUE);
    EXPECT_EQ(nLinePerScreen, 6);
    EXPECT_EQ(nTotalLine, 7);
    finishPass();
    EXPECT_EQ(nTotalLine, 301);
    EXPECT_EQ(range(), std::make_pair(0, 301 - 6));

    startOpen(Lines(500));
    close();
    EXPECT_FALSE(DocumentIndexPending());
    startOpen(Lines(20));
    finishPass();
    EXPECT_EQ(nTotalLine, 21);
    const auto before = range();
    SendMessage(hwnd, WM_DOCINDEX, 0, 1); // the first pass's number
    pump();
    EXPECT_EQ(nTotalLine, 21);
    EXPECT_EQ(range(), before);
}

TEST_F(View, ACancelledOpenResetsTheViewAndRepaintsEmpty) {
    ResetView(hwnd);
    pump();
    EXPECT_EQ(nTopLine, 0);
    EXPECT_EQ(range().second, -nLinePerScreen);
    EXPECT_EQ(thumb(), 0);

    open(Lines(40));
    scroll(SB_PAGEDOWN);
    close(); // it keeps the bar
    EXPECT_EQ(thumb(), 10);
    gPaints = 0;
    ResetView(hwnd); // Open, then Cancel
    pump();
    EXPECT_EQ(range(), std::make_pair(0, 41 - nLinePerScreen)) << "the closed file's count";
    EXPECT_EQ(thumb(), 0);
    EXPECT_EQ(gPaints, 1);
}

// What the process holds: threads, and anonymous memory in KiB.
int Threads() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

long AnonymousKib() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        long kib = 0;
        if (key == "RssAnon:" && status >> kib)
            return kib;
    }
    return -1;
}

// A Close, a new Open and a resize while every thread of the pass is stuck in a read (a slow
// disk, a network file) all return at once: Close while the reads still wait at the gate. Once
// the reads come back no thread reads on, and the book holds nothing: no descriptor, no thread.
TEST_F(View, ACloseDuringASlowPassReturnsAtOnceAndLetsEverythingGo) {
    std::string text;
    while (text.size() < (8u << 20))
        text += "\xB0\xA1 some text \xC4\xE3\r\n";
    text.resize(8u << 20); // eight chunks: as many threads as there are processors up to 8
    const std::string path = dir.write("big.gb", text);
    const int descriptors = OpenDescriptors();
    const int threads = Threads();
    const int readers = std::min<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS), 8);
    struct Act {
        const char* what;
        void (*act)(HWND);
        int passes; // under way after it, each with its threads in a read
    };
    for (const Act act :
         {Act{"Close", [](HWND hwnd) { SendMessage(hwnd, WM_COMMAND, IDM_CLOSE, 0); }, 1},
          Act{"a new Open", [](HWND hwnd) { ResetView(hwnd); }, 2},
          Act{"a resize",
              [](HWND hwnd) {
                  RECT frame;
                  GetWindowRect(hwnd, &frame);
                  MoveWindow(hwnd, frame.left, frame.top, 300, 150, TRUE);
              },
              1}}) {
        int readsAtStop = 0;
        ReadGate gate;
        {
            const ScopedGate gated(gate);
            std::strcpy(FileName, path.c_str());
            FileOpen = 1;
            ResetView(hwnd);
            gate.waitForReaders(readers); // every thread of the pass waits in a read
            act.act(hwnd);
            gate.waitForReaders(act.passes * readers);
            close();
            const std::scoped_lock hold(gate.lock);
            // The pass's reads still wait (and a new Open's too): nothing waited for them.
            EXPECT_EQ(gate.waiting, act.passes * readers) << act.what << " waited for a read";
            readsAtStop = gate.reads;
        } // the gate opens, and the pass's threads end
        EXPECT_FALSE(gate.timedOut) << act.what << " waited for a read to end";
        EXPECT_EQ(gate.reads, readsAtStop) << "a read began after " << act.what;
        EXPECT_EQ(OpenDescriptors(), descriptors) << "after " << act.what;
        EXPECT_EQ(Threads(), threads) << "after " << act.what;
        EXPECT_EQ(platform::CurrentLayer()->threads.running(), 0) << "after " << act.what;
    }
}

// A Close gives the index's memory back to the system, not only to the allocator, and so does
// a stop during the pass. (AddressSanitizer holds freed heap blocks back for a while to catch
// late uses, the pass's few among them: under it a few MiB more stay.)
#if defined(__SANITIZE_ADDRESS__)
constexpr long kHeldKib = 8 << 10;
#else
constexpr long kHeldKib = 2 << 10;
#endif

TEST_F(View, ACloseGivesTheIndexMemoryBackToTheSystem) {
    const std::string path = (dir.path() / "zeros.gb").string();
    std::filesystem::resize_file(dir.write("zeros.gb", ""), 2LL << 30); // 16.5 MiB of index
    std::strcpy(FileName, path.c_str());
    const long before = AnonymousKib();
    FileOpen = 1;
    ResetView(hwnd);
    finishPass();
    const long open = AnonymousKib();
    EXPECT_GE(open - before, 16 << 10) << "the index of a 2 GiB file is 16.5 MiB";
    close();
    platform::CurrentLayer()->threads.joinAll();
    EXPECT_LE(AnonymousKib() - before, kHeldKib) << "held after the Close";

    std::strcpy(FileName, path.c_str());
    FileOpen = 1;
    ResetView(hwnd); // stopped at once: the pass's own index goes with its thread
    close();
    platform::CurrentLayer()->threads.joinAll();
    EXPECT_LE(AnonymousKib() - before, kHeldKib) << "held after a stop";
}

} // namespace
