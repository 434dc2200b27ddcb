// A thousand readings in one run of the program: Open, the wheel, the scroll bar's arrow, shaft
// and thumb, Reload, Read As in each reading, a resize, About and Close, over and over. Whatever
// the program or the layer makes on the way has to be given back, so from the hundredth cycle on
// nothing may grow: not one handle of any kind, no descriptor, and the heap only by less than one
// small object a cycle would leave.
#include "tests/shell/program_fixture.h"

#include "document/textline.h"
#include "layout/openbook.h"
#include "platform/layer/handle_counts.h"
#include "platform/nonclient/scrollbar_geometry.h"
#include "text/readingchoice.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Fewer under valgrind, which runs the same binary some forty times slower.
int Cycles() {
    const char* asked = std::getenv("VANTREL_SOAK_CYCLES");
    return asked != nullptr && *asked != '\0' ? std::atoi(asked) : 1000;
}
constexpr int kSettledCycle = 100; // by now every cache and pool has reached its size

// The heap the process uses now. Under AddressSanitizer its own allocator serves every
// malloc, and glibc's figures stay at zero.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

long OpenDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

// How gtest shows counts that differ.
namespace platform {
void PrintTo(const HandleCounts& h, std::ostream* out) {
    *out << "windows " << h.windows << ", retired windows " << h.retiredWindows
         << ", top-level windows " << h.topLevels << ", menus " << h.menus << ", GDI objects "
         << h.gdiObjects << ", DCs " << h.deviceContexts << ", icons " << h.icons << " ("
         << h.loadedIcons << " loaded), timers " << h.timers << ", pointer tokens "
         << h.pointerTokens << ", window classes " << h.windowClasses;
}
} // namespace platform

namespace {

struct Sample {
    platform::HandleCounts handles;
    std::size_t nativeWindows = 0;
    std::size_t heap = 0;
    std::size_t resident = 0;
    long descriptors = 0;
};

std::string Describe(const Sample& sample) {
    std::ostringstream text;
    PrintTo(sample.handles, &text);
    text << ", native windows " << sample.nativeWindows << ", descriptors " << sample.descriptors
         << "; heap in use " << sample.heap << " bytes, resident " << sample.resident << " bytes";
    return text.str();
}

// The text line at the top of the view.
long long TopTextLine() {
    return TextLineOf(&Index, hBookFile, FileReading, fpLine[nTopLine]);
}

// Long enough to scroll by pages at every size the soak takes.
std::string Book() {
    std::string text;
    for (int n = 0; n < 300; ++n) {
        text += "\xB5\xDA" + std::to_string(n) + "\xD5\xC2 ";
        for (int k = 0; k < 40; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                    static_cast<char>(0xA1 + (n * 7 + k) % 94);
        text += "\r\n";
    }
    return text;
}

class Soak : public program_testing::ProgramTest {
  protected:
    // A cycle's steps, each when the program next waits; the last one queues the next cycle,
    // so the script itself stays the same size all the way.
    void queueCycle() {
        then([this] { chooseOpen(); });
        then([this] {
            if (!GetDlgItem(activeWindow(), IDD_FNAME))
                return fail("no Open dialog");
            retype("novel.gb");
            key(VK_RETURN);
        });
        then([this] {
            if (FileOpen != 1)
                return fail("the file did not open");
            WheelClient(backend(), mainWindow(), {60, 60}, -2);
        });
        then([this] {
            expectTop(6, "after two notches of the wheel");
            clickBarOrFail(platform::ScrollBarZone::LineDown);
        });
        then([this] {
            expectTop(7, "after the down arrow");
            clickBarOrFail(platform::ScrollBarZone::PageDown);
        });
        then([this] {
            expectTop(7 + nLinePerScreen, "after a click on the shaft");
            dragThumbDown();
        });
        then([this] {
            if (nTopLine <= 7 + nLinePerScreen)
                fail("the thumb was dragged down, but the view stands at " +
                     std::to_string(nTopLine));
            textLineBeforeReload_ = TopTextLine();
            key(VK_F5);
        });
        then([this] {
            if (TopTextLine() != textLineBeforeReload_)
                fail("Reload left text line " + std::to_string(textLineBeforeReload_));
            for (const int vk : {VK_MENU, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) // Read As
                key(vk);
        });
        // Each reading in turn: the book's CR LF line ends are line ends in every one of them but
        // UTF-16.
        then([this] {
            if (!GetDlgItem(activeWindow(), IDD_READINGS))
                return fail("no Read As dialog");
            key(VK_HOME);
            for (int n = 0; n < cycle_ % nReadChoices; ++n)
                key(VK_DOWN);
            key(VK_RETURN);
        });
        then([this] {
            // Read in UTF-16 the book's bytes pair up into other characters and lines, so the
            // text line can only be kept as near as that text goes.
            const int choice = cycle_ % nReadChoices;
            const bool sameLines = choice != CHOOSE_UTF16LE && choice != CHOOSE_UTF16BE;
            if (sameLines && TopTextLine() != textLineBeforeReload_)
                fail("Read As left text line " + std::to_string(textLineBeforeReload_));
            if (!sameLines && (nTopLine < 0 || nTopLine >= nTotalLine))
                fail("Read As in UTF-16 left the top at " + std::to_string(nTopLine));
            const bool wide = cycle_ % 2 == 0;
            platform::ResizeWindow(backend(), mainWindow(), wide ? 700 : 420, wide ? 500 : 330);
        });
        then([this] {
            expectTop(0, "after a resize");
            chooseAbout();
        });
        then([this] {
            if (!GetDlgItem(activeWindow(), IDD_CONTINUE))
                return fail("no About box");
            key(VK_RETURN);
        });
        then([this] { clickFileMenu(); });
        then([this] { clickPopupLine(1); }); // Close
        then([this] {
            if (FileOpen != 0)
                fail("the file did not close");
            ++cycle_;
            if (cycle_ == kSettledCycle)
                settled_ = sample();
            if (cycle_ < Cycles() && problem_.empty())
                return queueCycle();
            last_ = sample();
            platform::RequestClose(backend(), mainWindow());
        });
    }

    Sample sample() const {
        return {platform::CountHandles(), backend().windowsBottomToTop().size(), HeapInUse(),
                ResidentBytes(), OpenDescriptors()};
    }

    // The first thing that went wrong, with its cycle; the soak stops there.
    void fail(const std::string& what) {
        if (problem_.empty())
            problem_ = "cycle " + std::to_string(cycle_ + 1) + ": " + what;
    }
    void expectTop(int line, const std::string& when) {
        if (nTopLine != line)
            fail("the top line is " + std::to_string(nTopLine) + ", not " + std::to_string(line) +
                 ", " + when);
    }

    // The middle of one of the bar's zones, in the native window.
    std::optional<POINT> barPoint(platform::ScrollBarZone zone) const {
        const auto found = mainBar();
        return found ? found->middleOf(zone) : std::nullopt;
    }
    // A miss is one problem of the soak's report, not a failure in every cycle.
    void clickBarOrFail(platform::ScrollBarZone zone) {
        const auto point = barPoint(zone);
        if (!point)
            return fail("the scroll bar has no room to click");
        backend().click(backend().mainWindow(), point->x, point->y);
    }
    void dragThumbDown() {
        const auto point = barPoint(platform::ScrollBarZone::Thumb);
        if (!point)
            return fail("the scroll bar has no thumb");
        const platform::NativeWindow native = backend().mainWindow();
        backend().mouseDown(native, point->x, point->y);
        backend().mouseMove(native, point->x, point->y + 40);
        backend().mouseUp(native, point->x, point->y + 40);
    }

    int cycle_ = 0;
    long long textLineBeforeReload_ = 0;
    std::string problem_;
    Sample settled_;
    Sample last_;
};

TEST_F(Soak, AThousandCyclesLeaveNoHandleAndNoMemoryBehind) {
    ASSERT_GT(Cycles(), kSettledCycle) << "VANTREL_SOAK_CYCLES must go past the settled cycle";
    dir.write("novel.gb", Book());
    then([this] { key(VK_RETURN); }); // Continue on the startup box
    queueCycle();
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(problem_, "");
    ASSERT_EQ(cycle_, Cycles());

    std::printf("cycle %d: %s\ncycle %d: %s\n", kSettledCycle, Describe(settled_).c_str(), cycle_,
                Describe(last_).c_str());
    EXPECT_EQ(last_.handles, settled_.handles);
    EXPECT_EQ(last_.nativeWindows, settled_.nativeWindows);
    EXPECT_EQ(last_.descriptors, settled_.descriptors);
    // An object left behind each cycle costs at least 32 bytes of heap when it has a block of
    // its own, and 8 when it is a pointer or a number added to a list that only grows, so over
    // the 900 cycles after the hundredth the heap grows by 7200 bytes at least. The bound is
    // half of that, and far above what a settled program wanders by: a few hundred bytes once,
    // however many cycles run.
    const std::size_t cyclesWatched = static_cast<std::size_t>(cycle_ - kSettledCycle);
    const std::size_t bound = 4 * cyclesWatched;
    EXPECT_LE(last_.heap, settled_.heap + bound)
        << "the heap grew by " << last_.heap - settled_.heap << " bytes in " << cyclesWatched
        << " cycles";
}

} // namespace
