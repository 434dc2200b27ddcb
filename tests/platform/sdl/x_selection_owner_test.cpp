// The backend's own owner of CLIPBOARD and PRIMARY, on an Xvfb of the test's own, asked by xclip
// and by a requestor of the test's that takes an INCR answer a piece at a time: every target in
// its form, whole in one piece or in many, several requestors at once, a requestor that goes,
// stalls or asks again in the middle, another program taking the clipboard, and nothing held once
// it stops.
#include "platform/sdl/x_selection_owner.h"

#include "tests/platform/sdl/x_display.h"
#include "tests/support/x11/pasting_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// After gtest's headers, whose None is not Xlib's.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using platform::sdl::XSelectionOwner;
using testing_support::PastingClient;
using x_display::Clock;

constexpr auto kPatience = 10s;

// `unit` again and again, up to at least `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size) {
    std::string text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    return text;
}

std::size_t Entries(const char* folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

class XSelectionOwnerTest : public testing::Test {
  protected:
    void SetUp() override {
        server_ = x_display::XServer::start();
        ASSERT_TRUE(server_) << "Xvfb did not start";
        ::setenv("DISPLAY", server_->display().c_str(), 1);
        // The backend passes over the errors of the owner's connection (a requestor's window
        // gone); Xlib's own answer would end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_EQ(x_display::run("command -v xclip >/dev/null"), 0)
            << "xclip is missing: scripts/setup.sh installs it";
    }
    void TearDown() override { ::unsetenv("DISPLAY"); }

    std::unique_ptr<XSelectionOwner> offering(const std::string& text) {
        auto owner = XSelectionOwner::Open();
        EXPECT_TRUE(owner) << "no owner on " << server_->display();
        if (owner)
            owner->offer(text);
        return owner;
    }
    static std::string pasted(const std::string& selection, const std::string& target = "") {
        return x_display::output("xclip -o -selection " + selection +
                                 (target.empty() ? "" : " -t " + target) + " 2>&1");
    }
    // What another program pastes once it is `wanted`, or after a while.
    static std::string pastedOnce(const std::string& selection, const std::string& wanted) {
        std::string text;
        for (const auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            if ((text = pasted(selection)) == wanted)
                break;
            std::this_thread::sleep_for(20ms);
        }
        return text;
    }
    PastingClient client() { return PastingClient(server_->display()); }
    // `requestor` takes the first piece of a large paste, and so asks for the second.
    static void takeFirstPiece(PastingClient& requestor) {
        ASSERT_TRUE(requestor.ask("CLIPBOARD", "UTF8_STRING", kPatience));
        ASSERT_TRUE(requestor.nextPiece(kPatience));
    }

    std::unique_ptr<x_display::XServer> server_;
};

// Past 256 KiB a paste goes by INCR.
constexpr std::size_t kMostInOnePiece = 256 << 10;
const std::string kSmall = "\xE4\xB8\xAD\xC3\xA9 a\n";
const std::string kLarge = Repeated(kSmall, 3 << 20);

TEST_F(XSelectionOwnerTest, EachTargetComesInItsFormInOnePieceOrByIncr) {
    const std::string latin1Unit = "?\xE9 a\n";
    struct Case {
        const char* target;
        const std::string& text;
        const char* type;
        std::string data;
    } cases[] = {
        {"UTF8_STRING", kSmall, "UTF8_STRING", kSmall},
        {"UTF8_STRING", kLarge, "UTF8_STRING", kLarge},
        {"TEXT", kSmall, "UTF8_STRING", kSmall},
        {"TEXT", kLarge, "UTF8_STRING", kLarge},
        {"STRING", kSmall, "STRING", latin1Unit},
        {"STRING", kLarge, "STRING", Repeated(latin1Unit, kLarge.size() / kSmall.size() * 5)},
        {"MULTIPLE", kSmall, "", ""},
        {"image/png", kSmall, "", ""},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(std::string(asked.target) + " of " + std::to_string(asked.text.size()) +
                     " bytes");
        const auto owner = offering(asked.text);
        ASSERT_EQ(pastedOnce("clipboard", asked.text), asked.text);
        for (const char* selection : {"CLIPBOARD", "PRIMARY"}) {
            PastingClient requestor = client();
            ASSERT_TRUE(requestor.connected());
            auto answer = requestor.ask(selection, asked.target, kPatience);
            ASSERT_TRUE(answer) << selection << ": no answer";
            const bool large = asked.data.size() > kMostInOnePiece;
            EXPECT_EQ(answer->type == "INCR", large) << selection << ": " << answer->type;
            if (answer->type == "INCR") {
                EXPECT_EQ(answer->incrSize, static_cast<long>(asked.data.size())) << selection;
                const auto whole = requestor.rest(kPatience);
                ASSERT_TRUE(whole) << selection << ": the pieces stop";
                answer->data = *whole;
                answer->type = asked.type; // each piece's own type is not kept
            }
            EXPECT_EQ(answer->type, asked.type) << selection;
            EXPECT_TRUE(answer->data == asked.data) << selection << ": " << answer->data.size()
                                                    << " bytes instead of " << asked.data.size();
        }
    }
    const auto owner = offering(kSmall);
    ASSERT_EQ(pastedOnce("clipboard", kSmall), kSmall);
    EXPECT_EQ(pasted("clipboard", "TARGETS"), "TARGETS\nTIMESTAMP\nUTF8_STRING\nTEXT\nSTRING\n");
}

TEST_F(XSelectionOwnerTest, SeveralRequestorsAtOnceEachHaveTheirOwnTransfer) {
    const auto owner = offering(kLarge);
    ASSERT_EQ(pastedOnce("clipboard", kLarge).size(), kLarge.size());
    std::vector<std::unique_ptr<PastingClient>> requestors;
    std::vector<std::string> taken;
    for (const char* selection : {"CLIPBOARD", "PRIMARY", "CLIPBOARD"}) {
        requestors.push_back(std::make_unique<PastingClient>(server_->display()));
        const auto answer = requestors.back()->ask(selection, "UTF8_STRING", kPatience);
        ASSERT_TRUE(answer && answer->type == "INCR") << selection;
        taken.emplace_back();
    }
    // A piece each in turn, each transfer going on from where it was.
    for (bool going = true; going;) {
        going = false;
        for (std::size_t i = 0; i < requestors.size(); ++i) {
            if (taken[i].size() == kLarge.size() + 1)
                continue;
            const auto piece = requestors[i]->nextPiece(kPatience);
            ASSERT_TRUE(piece) << "requestor " << i << " waits in vain after " << taken[i].size()
                               << " bytes";
            // The end is marked by one byte more than the text, which no piece can make.
            taken[i] += piece->empty() ? std::string(1, '\0') : *piece;
            going = true;
        }
    }
    for (std::string& text : taken) {
        text.pop_back();
        EXPECT_TRUE(text == kLarge);
    }
}

TEST_F(XSelectionOwnerTest, ARequestorThatGoesInTheMiddleLeavesTheNextPasteWhole) {
    const auto owner = offering(kLarge);
    ASSERT_EQ(pastedOnce("clipboard", kLarge).size(), kLarge.size());
    for (int round = 0; round < 3; ++round) {
        // The delete of its first piece asks for the second, which comes to a window that is
        // gone, or about to go, as the connection closes.
        PastingClient requestor = client();
        ASSERT_NO_FATAL_FAILURE(takeFirstPiece(requestor));
    }
    EXPECT_TRUE(pasted("clipboard") == kLarge);
    EXPECT_TRUE(pasted("primary") == kLarge);
}

TEST_F(XSelectionOwnerTest, ATransferWhoseRequestorStopsTakingItIsGivenUp) {
    const auto owner = offering(kLarge);
    ASSERT_EQ(pastedOnce("clipboard", kLarge).size(), kLarge.size());
    PastingClient requestor = client();
    ASSERT_NO_FATAL_FAILURE(takeFirstPiece(requestor));
    // The second piece lies there unread past the owner's patience of five seconds.
    std::this_thread::sleep_for(7s);
    const auto second = requestor.nextPiece(kPatience);
    ASSERT_TRUE(second && !second->empty());
    EXPECT_FALSE(requestor.nextPiece(2s)) << "a third piece comes after the transfer stalled";
    EXPECT_TRUE(pasted("clipboard") == kLarge);
}

TEST_F(XSelectionOwnerTest, ARequestorThatAsksAgainIntoTheSamePropertyHasOnlyTheNewAnswer) {
    const auto owner = offering(kLarge);
    ASSERT_EQ(pastedOnce("clipboard", kLarge).size(), kLarge.size());
    PastingClient requestor = client();
    ASSERT_NO_FATAL_FAILURE(takeFirstPiece(requestor));
    // It gives the large paste up and pastes a new copy, small enough for one piece.
    owner->offer(kSmall);
    const auto answer = requestor.ask("CLIPBOARD", "UTF8_STRING", kPatience);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->data, kSmall);
    EXPECT_FALSE(requestor.nextPiece(2s)) << "a piece of the paste given up comes after it";
}

TEST_F(XSelectionOwnerTest, AnotherProgramTakingTheClipboardLeavesUsThePrimaryUntilWeCopyAgain) {
    const auto owner = offering("ours");
    ASSERT_EQ(pastedOnce("clipboard", "ours"), "ours");
    ASSERT_EQ(owner->clipboardText() ? *owner->clipboardText() : "", "ours");
    ASSERT_EQ(x_display::run("printf theirs | xclip -i -selection clipboard"), 0);
    const auto deadline = Clock::now() + kPatience;
    while (owner->clipboardText() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(owner->clipboardText()) << "we still take the clipboard for ours";
    EXPECT_EQ(pasted("clipboard"), "theirs");
    EXPECT_EQ(pasted("primary"), "ours");
    owner->offer("again");
    EXPECT_EQ(pastedOnce("clipboard", "again"), "again");
    EXPECT_EQ(pasted("primary"), "again");
    ASSERT_TRUE(owner->clipboardText());
    EXPECT_EQ(*owner->clipboardText(), "again");
}

TEST_F(XSelectionOwnerTest, StoppedItHoldsNoThreadNoDescriptorAndNoSelection) {
    // Stopped in the middle of a transfer, to a requestor that is still there.
    PastingClient requestor = client();
    ASSERT_TRUE(requestor.connected());
    const std::size_t descriptors = Entries("/proc/self/fd");
    const std::size_t threads = Entries("/proc/self/task");
    {
        const auto owner = offering(kLarge);
        ASSERT_EQ(pastedOnce("primary", kLarge).size(), kLarge.size());
        EXPECT_EQ(Entries("/proc/self/task"), threads + 1);
        const auto answer = requestor.ask("CLIPBOARD", "UTF8_STRING", kPatience);
        ASSERT_TRUE(answer && answer->type == "INCR");
    }
    EXPECT_EQ(Entries("/proc/self/fd"), descriptors);
    EXPECT_EQ(Entries("/proc/self/task"), threads);
    EXPECT_NE(x_display::run("xclip -o -selection clipboard >/dev/null 2>&1"), 0)
        << "the clipboard is still ours";
    EXPECT_NE(x_display::run("xclip -o -selection primary >/dev/null 2>&1"), 0)
        << "the primary selection is still ours";
}

} // namespace
