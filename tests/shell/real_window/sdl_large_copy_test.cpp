// Copies of a whole book, from 1 MiB of UTF-8 to the 64 MiB that Copy takes, pasted by other
// programs on the viewer's X server: xclip reads them whole from the clipboard and from the
// primary selection, a requestor of the test's takes one a piece at a time while the viewer
// goes on scrolling, or goes away in the middle of it, and another program takes the clipboard
// from the viewer until it copies again. Through it all the viewer keeps answering, and ends
// with exit code 0.
#include "tests/support/gb2312_utf8.h"
#include "tests/support/x11/pasting_client.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using program_testing::Characters;
using program_testing::KnownText;
using testing_support::ClientLayout;
using testing_support::kPatience;

// Copy makes the whole text before it offers it, on the loop: 64 MiB of a book take a second or
// two in the plain build and the better part of a minute under the sanitizers, so the pastes are
// waited for that long. What is tested is that the text arrives whole, not how soon.
constexpr std::chrono::seconds kCopyPatience{120};
using testing_support::LayoutIn;
using testing_support::PastingClient;
using testing_support::ShownWindow;
using testing_support::Utf8OfGb2312;
using x_display::Clock;
using x_display::Screenshot;

constexpr int kHanziALine = 40;
constexpr int kHanziKinds = 94;
// Enough text lines at either end of a book for its first and last screens.
constexpr int kLinesAtAnEnd = 60;

// A UTF-8 book of text lines of a number and 40 hanzi, LF at the end of each, as large as it
// can be up to `most` bytes; and its first and last lines as texts whose screens a test knows.
struct LargeBook {
    std::string name;
    std::string utf8;
    KnownText head, tail;

    LargeBook(std::string bookName, std::size_t most) : name(std::move(bookName)) {
        std::array<std::string, kHanziKinds> hanzi;
        for (int k = 0; k < kHanziKinds; ++k)
            hanzi[static_cast<std::size_t>(k)] = program_testing::Hanzi(k);
        const auto characters = [&](int n) {
            Characters line = program_testing::Letters(std::to_string(n) + " ");
            for (int k = 0; k < kHanziALine; ++k)
                line.push_back(hanzi[static_cast<std::size_t>((n + k) % kHanziKinds)]);
            return line;
        };
        std::array<std::string, kHanziKinds> utf8Hanzi;
        for (int k = 0; k < kHanziKinds; ++k)
            utf8Hanzi[static_cast<std::size_t>(k)] =
                Utf8OfGb2312(hanzi[static_cast<std::size_t>(k)]);
        utf8.reserve(most);
        int lines = 0;
        for (;; ++lines) {
            std::string line = std::to_string(lines) + " ";
            for (int k = 0; k < kHanziALine; ++k)
                line += utf8Hanzi[static_cast<std::size_t>((lines + k) % kHanziKinds)];
            line += '\n';
            if (utf8.size() + line.size() > most)
                break;
            utf8 += line;
        }
        for (int n = 0; n < kLinesAtAnEnd; ++n) {
            head.line(characters(n));
            tail.line(characters(lines - kLinesAtAnEnd + n));
        }
    }
};

class RealLargeCopy : public testing_support::RealWindowTest {
  protected:
    // The viewer started and the book opened in it.
    std::optional<ShownWindow> opened(const LargeBook& book) {
        std::ofstream(folder() / book.name, std::ios::binary) << book.utf8;
        start();
        const auto main = continuePastTheStartupBox();
        if (!main || !open(*main, {book.name, book.head}, false))
            return std::nullopt;
        expectShown(*main, book.head, 0, "the book's first screen");
        return main;
    }
    // `text`'s screen from screen line `top` (from the last screen when negative) shown.
    bool expectShown(const ShownWindow& main, const KnownText& text, int top,
                     const std::string& what) {
        const ClientLayout layout = LayoutIn(main, text);
        const auto expected =
            testing_support::Painted(text, layout, top < 0 ? layout.lastTop() : top);
        const Screenshot shown = waitUntil(
            [&](const Screenshot& shot) { return testing_support::Shows(shot, layout, expected); });
        const std::string difference = testing_support::DifferenceOnScreen(shown, layout, expected);
        EXPECT_EQ(difference, "") << what << "\n" << viewer().said();
        return difference.empty();
    }
    // Everything marked, from a click on the first character to a Shift+click past the last on
    // the last screen, which Ctrl+End shows once the book's pass has measured it all, and
    // copied by Ctrl+C.
    bool copyAll(const ShownWindow& main, const LargeBook& book) {
        const ClientLayout layout = LayoutIn(main, book.head);
        desktop().key("ctrl+Home");
        if (!expectShown(main, book.head, 0, "Ctrl+Home"))
            return false;
        desktop().click(layout.left + 2, layout.top + 2);
        const ClientLayout last = LayoutIn(main, book.tail);
        const auto expected = testing_support::Painted(book.tail, last, last.lastTop());
        Screenshot shown;
        for (const auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            desktop().key("ctrl+End");
            shown = desktop().waitForScreen(
                [&](const Screenshot& shot) {
                    return testing_support::Shows(shot, last, expected);
                },
                500ms);
            if (testing_support::Shows(shown, last, expected))
                break;
        }
        EXPECT_EQ(testing_support::DifferenceOnScreen(shown, last, expected), "")
            << "Ctrl+End never shows the book's last screen";
        desktop().xdotool("keydown shift mousemove " + std::to_string(last.left + last.width - 2) +
                          " " + std::to_string(last.top + last.height - 2) +
                          " click 1 keyup shift");
        desktop().key("ctrl+c");
        return testing_support::Shows(shown, last, expected);
    }
    // The book opened, all of it copied, and pasted whole by xclip from both selections.
    std::optional<ShownWindow> copiedWhole(const LargeBook& book) {
        EXPECT_EQ(x_display::run("command -v xclip cmp >/dev/null"), 0)
            << "xclip or cmp is missing: scripts/setup.sh installs them";
        const auto main = opened(book);
        if (!main || !copyAll(*main, book))
            return std::nullopt;
        const std::string clipboard = pastedDifference(book, "clipboard");
        const std::string primary = pastedDifference(book, "primary");
        EXPECT_EQ(clipboard, "") << "pasted from the clipboard";
        EXPECT_EQ(primary, "") << "pasted from the primary selection";
        if (!clipboard.empty() || !primary.empty())
            return std::nullopt;
        return main;
    }
    // Ended with exit code 0, having said nothing: no X error was told, let alone fatal.
    void closeQuietly() {
        closeAndExpectExitZero();
        EXPECT_EQ(viewer().said(), "");
    }
    // A click takes the mark away, and Ctrl+Home shows the first screen.
    void clickAndGoHome(const ShownWindow& main, const LargeBook& book, const std::string& what) {
        const ClientLayout layout = LayoutIn(main, book.head);
        desktop().click(layout.left + 2, layout.top + 2);
        desktop().key("ctrl+Home");
        expectShown(main, book.head, 0, what);
    }
    // How what another program pastes from `selection` differs from the book's text: empty
    // once it is the same, waited for a while.
    std::string pastedDifference(const LargeBook& book, const std::string& selection) {
        const std::string compare =
            "DISPLAY=" + desktop().display() + " xclip -o -selection " + selection +
            " 2>/dev/null | cmp - " +
            testing_support::RealDesktop::quoted((folder() / book.name).string()) + " 2>&1";
        std::string difference;
        for (const auto deadline = Clock::now() + kCopyPatience; Clock::now() < deadline;) {
            if ((difference = x_display::output(compare)).empty())
                break;
            std::this_thread::sleep_for(100ms);
        }
        return difference;
    }
};

struct CopySize {
    const char* name;
    std::size_t bytes;
};

class RealLargeCopyOfSize : public RealLargeCopy, public testing::WithParamInterface<CopySize> {};

// Below and above the 16 MiB from which one request of the whole text was refused, and up to
// what Copy takes of a file.
INSTANTIATE_TEST_SUITE_P(Sizes, RealLargeCopyOfSize,
                         testing::Values(CopySize{"OneMiB", 1 << 20},
                                         CopySize{"FifteenMiB", 15 << 20},
                                         CopySize{"SeventeenMiB", 17 << 20},
                                         CopySize{"FortyMiB", 40 << 20},
                                         CopySize{"SixtyFourMiB", 64 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RealLargeCopyOfSize, ReachesOtherProgramsWholeAndTheViewerGoesOn) {
    const LargeBook book("large.gb", GetParam().bytes);
    const auto main = copiedWhole(book);
    ASSERT_TRUE(main);
    clickAndGoHome(*main, book, "a click and Ctrl+Home after the pastes");
    closeQuietly();
}

// Larger than one piece, small enough to be quick.
constexpr std::size_t kFewPieces = 4 << 20;

TEST_F(RealLargeCopy, APasteTakenAPieceAtATimeLeavesTheViewerScrollingAndComesWhole) {
    const LargeBook book("pieces.gb", kFewPieces);
    const auto main = copiedWhole(book);
    ASSERT_TRUE(main);
    PastingClient requestor(desktop().display());
    ASSERT_TRUE(requestor.connected());
    const auto answer = requestor.ask("CLIPBOARD", "UTF8_STRING", kPatience);
    ASSERT_TRUE(answer && answer->type == "INCR");
    auto pasted = requestor.nextPiece(kPatience);
    ASSERT_TRUE(pasted && !pasted->empty());
    // In the middle of the transfer, the view moves at the keys.
    clickAndGoHome(*main, book, "a click and Ctrl+Home while a paste is under way");
    desktop().key("Down");
    expectShown(*main, book.head, 1, "Down while a paste is under way");
    const auto rest = requestor.rest(kPatience);
    ASSERT_TRUE(rest) << "the pieces stop after " << pasted->size() << " bytes";
    *pasted += *rest;
    EXPECT_TRUE(*pasted == book.utf8) << pasted->size() << " bytes pasted of " << book.utf8.size();
    closeQuietly();
}

TEST_F(RealLargeCopy, ARequestorThatGoesInTheMiddleOfAPasteLeavesTheNextOneWhole) {
    const LargeBook book("gone.gb", kFewPieces);
    const auto main = copiedWhole(book);
    ASSERT_TRUE(main);
    for (const char* selection : {"CLIPBOARD", "PRIMARY"}) {
        // Its delete of the first piece asks for the second, which comes to a window that is
        // gone, or about to go, as its connection closes.
        PastingClient requestor(desktop().display());
        ASSERT_TRUE(requestor.ask(selection, "UTF8_STRING", kPatience));
        ASSERT_TRUE(requestor.nextPiece(kPatience)) << selection;
    }
    EXPECT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
    EXPECT_EQ(pastedDifference(book, "clipboard"), "");
    EXPECT_EQ(pastedDifference(book, "primary"), "");
    clickAndGoHome(*main, book, "a click and Ctrl+Home after the requestors went");
    closeQuietly();
}

TEST_F(RealLargeCopy, AnotherProgramTakesTheClipboardAndTheViewerCopiesAgain) {
    const LargeBook book("taken.gb", kFewPieces);
    const auto main = copiedWhole(book);
    ASSERT_TRUE(main);
    const std::string xclip = "DISPLAY=" + desktop().display() + " xclip";
    ASSERT_EQ(x_display::run("printf theirs | " + xclip + " -i -selection clipboard"), 0);
    EXPECT_EQ(x_display::output(xclip + " -o -selection clipboard"), "theirs");
    EXPECT_EQ(pastedDifference(book, "primary"), "") << "the primary selection went too";
    // The marked text is still marked: Copy takes the clipboard back.
    desktop().key("ctrl+c");
    EXPECT_EQ(pastedDifference(book, "clipboard"), "");
    closeQuietly();
}

} // namespace
