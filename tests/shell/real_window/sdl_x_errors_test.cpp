// Another program's drag that names what is not there, said to the viewer's window in a real X
// server: a source's type list to be read from a window nobody has, or a type that is no atom,
// leaves the viewer no answer to go on with, and ends it at once with exit code 1 and one line
// that says what X refused; never a spin in its destructors, never a second line. A whole drop
// from a window nobody has only sends its answers to nobody: the viewer passes over that, quiet
// unless VANTREL_DEBUG asks, and goes on as before.
#include "tests/support/case_names.h"
#include "tests/support/x11/real_viewer.h"
#include "tests/support/x11/xdnd_drop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using testing_support::BogusDrag;
using testing_support::RealWindowTest;
using testing_support::SendBogusDrag;
using testing_support::ShownWindow;

namespace fs = std::filesystem;

int lines(const std::string& said) {
    return static_cast<int>(std::count(said.begin(), said.end(), '\n'));
}

class RealWindowXErrors : public RealWindowTest {
  protected:
    // The viewer afresh past its startup box, with VANTREL_DEBUG set when asked.
    std::optional<ShownWindow> startTelling(bool debug) {
        if (debug) {
            const fs::path script = folder() / "telling";
            std::ofstream(script) << "#!/bin/sh\nVANTREL_DEBUG=1 exec " << viewerProgram().string()
                                  << "\n";
            fs::permissions(script, fs::perms::owner_all);
            startThrough(script.string());
        } else {
            start();
        }
        return continuePastTheStartupBox();
    }

    bool send(const ShownWindow& main, BogusDrag drag) {
        return SendBogusDrag(desktop().display(), main.id, main.x + main.width / 2,
                             main.y + main.height / 2, drag);
    }
};

struct Fatal {
    const char* what;
    BogusDrag drag;
    const char* said; // what the line says X refused
};
void PrintTo(const Fatal& fatal, std::ostream* out) {
    *out << fatal.what;
}

class RealWindowFatalXError : public RealWindowXErrors,
                              public ::testing::WithParamInterface<Fatal> {};

// However the developer asked to see what is passed over, the error ends the viewer all the
// same; the limit only tells an end from a viewer that hangs or spins.
TEST_P(RealWindowFatalXError, EndsTheViewerAtOnceWithExitCodeOneAndOneLine) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "with VANTREL_DEBUG" : "without VANTREL_DEBUG");
        const auto main = startTelling(debug);
        ASSERT_TRUE(main);
        ASSERT_TRUE(send(*main, GetParam().drag)) << "the test's display cannot be reached";
        EXPECT_EQ(viewer().waitForExit(5s), std::optional<int>(1)) << viewer().howItEnded() << "\n"
                                                                   << viewer().said();
        const std::string said = viewer().said();
        EXPECT_EQ(said.rfind(std::string("vantrel: the X server refused a request: ") +
                                 GetParam().said + ", resource 0x",
                             0),
                  0u)
            << said;
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_EQ(said.back(), '\n') << said;
    }
}

const Fatal kFatal[] = {
    {"a type list read from a window nobody has", BogusDrag::TypesFromNowhere,
     "BadWindow (invalid Window parameter) (request 20.0"},
    {"a type that is no atom", BogusDrag::TypeThatIsNoAtom,
     "BadAtom (invalid Atom parameter) (request 17.0"},
};

INSTANTIATE_TEST_SUITE_P(Drags, RealWindowFatalXError, ::testing::ValuesIn(kFatal),
                         testing_support::CaseNames(kFatal, &Fatal::what));

// The drop's answers (its status, its end) go to a window nobody has; the viewer then opens a
// book as before and ends with 0 when closed, having said nothing, or with VANTREL_DEBUG set
// the one line that tells what it passed over.
TEST_F(RealWindowXErrors, ADropFromAWindowNobodyHasIsPassedOverQuietly) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "with VANTREL_DEBUG" : "without VANTREL_DEBUG");
        const auto main = startTelling(debug);
        ASSERT_TRUE(main);
        ASSERT_TRUE(send(*main, BogusDrag::DropFromNowhere))
            << "the test's display cannot be reached";
        ASSERT_TRUE(open(*main, poem, false)) << viewer().howItEnded() << "\n" << viewer().said();
        expectText(*main, poem, 0);
        closeAndExpectExitZero();
        if (debug)
            EXPECT_EQ(viewer().said(), "vantrel: the X server says window 0x1fffffff is not there "
                                       "(request 25); what went to it asked nothing back, so "
                                       "that does no harm\n");
        else
            EXPECT_EQ(viewer().said(), "");
    }
}

} // namespace
