/*
 * Drives the real viewer on an X server of its own by keys and mouse, and judges it by screenshots
 * and the list of shown windows. SetUp starts the server, connects to it and writes the documents;
 * start() or startThrough() must run before any step that uses viewer(). The viewer is another
 * process, so a step sends input, then waits up to kPatience for its effect to show before going
 * on. Failures are recorded in the running test, and steps that return an optional or a bool let
 * the caller stop there.
 */
#include "tests/support/x11/real_viewer.h"

#include "glyphs/glyphstore.h"
#include "platform/base/metrics.h"
#include "platform/controls/button_paint.h"
#include "platform/nonclient/menu_painting.h"
#include "shell/resource.h"
#include "tests/support/built_program.h"
#include "tests/support/painted_text.h"

#include <cstdint>

namespace testing_support {

using x_display::Screenshot;

namespace {

constexpr std::uint32_t kDialogFrameFill = 0x000080;
// Clicks on the File popup and samples of its lines are both placed by this height.
constexpr int kPopupLineHeight = 18;

// Text lines of a number and up to 99 hanzi, so that at any width some lines fill their screen
// lines exactly and many wrap. `seed` shifts the hanzi, so that each document looks its own.
program_testing::KnownText Book(int lines, int seed) {
    program_testing::KnownText book;
    for (int n = 0; n < lines; ++n) {
        program_testing::Characters line = program_testing::Letters(std::to_string(n) + " ");
        for (int k = 0; k < (n * 37 + seed) % 100; ++k)
            line.push_back(program_testing::Hanzi(seed * 1000 + n * 100 + k));
        book.line(line);
    }
    return book;
}

// One pixel just inside the corner tells whether the box has been painted, and not merely put on
// the screen.
bool framed(const Screenshot& shot, const ShownWindow& box) {
    return shot.at(box.x + 2, box.y + 2) == kDialogFrameFill;
}

// A line of the popup is lit across, its margin left of the text included.
bool lineLit(const Screenshot& shot, const ShownWindow& popup, int line) {
    return shot.at(popup.x + 2, popup.y + 2 + kPopupLineHeight * line) == platform::kMenuHighlight;
}

} // namespace

// Three lengths for three uses: 160 lines, 12 and 40. The chapter's name holds no folder, though
// SetUp writes it into "chapters".
RealWindowTest::RealWindowTest()
    : novel{"novel.gb", Book(160, 0)}, poem{"poem.gb", Book(12, 3)}, chapter{"one.gb",
                                                                             Book(40, 7)} {}

RealWindowTest::~RealWindowTest() = default;

void RealWindowTest::SetUp() {
    // The server must be up before the desktop can connect to its display, and each ASSERT ends
    // SetUp before a later line uses what is not there.
    server_ = x_display::XServer::start();
    ASSERT_TRUE(server_) << "Xvfb did not start";
    desktop_ = std::make_unique<RealDesktop>(server_->display());
    ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
    // This fills the glyph store of the test process; the viewer is a separate process and has its
    // own.
    LoadGlyphStore(kProgramInstance);
    dir_.write(novel.name, novel.text.bytes());
    dir_.write(poem.name, poem.text.bytes());
    std::filesystem::create_directory(dir_.path() / "chapters");
    dir_.write("chapters/" + chapter.name, chapter.text.bytes());
}

std::filesystem::path RealWindowTest::viewerProgram() {
    return BUILT_PROGRAM("vantrel");
}

void RealWindowTest::start(const std::string& subfolder) {
    // The old viewer is ended first. Assigning the new one alone would have both running for a
    // moment, as the old object goes only after the new one is built.
    viewer_.reset();
    // The viewer starts in the subfolder, but its home stays the top folder. An empty `subfolder`
    // names the top folder itself.
    viewer_ = std::make_unique<RealViewer>(viewerProgram().string(), server_->display(),
                                           dir_.path() / subfolder, dir_.path());
}

// Like start(), but runs the given program, in the top folder.
void RealWindowTest::startThrough(const std::string& program) {
    viewer_.reset();
    viewer_ = std::make_unique<RealViewer>(program, server_->display(), dir_.path(), dir_.path());
}

bool RealWindowTest::hasKeyboard(const ShownWindow& window) {
    // Keys go to whichever window has the focus, so steps wait for it before they type.
    const bool focused = desktop().waitForFocus(window.id, kPatience);
    EXPECT_TRUE(focused) << "window " << window.id << " \"" << window.title
                         << "\" never has the keyboard";
    return focused;
}

// When the time runs out the screenshot returned need not satisfy `seen`, so callers that depend
// on it test it again.
Screenshot RealWindowTest::waitUntil(const std::function<bool(const Screenshot&)>& seen) {
    return desktop().waitForScreen(seen, kPatience);
}

std::optional<ShownWindow> RealWindowTest::waitForTheBox() {
    // The box is looked for once more in the list the wait ended with, since that list may come
    // from a wait that ran out.
    const auto box = aboutBox_.among(desktop().waitForWindows(
        [&](const auto& windows) { return aboutBox_.among(windows).has_value(); }, kPatience));
    if (!box)
        return std::nullopt;
    // A window can be listed before it has drawn anything, so the frame is waited for separately.
    const Screenshot shown = waitUntil([&](const Screenshot& shot) { return framed(shot, *box); });
    EXPECT_TRUE(framed(shown, *box)) << "the box has no frame";
    if (!hasKeyboard(*box))
        return std::nullopt;
    return box;
}

std::optional<ShownWindow> RealWindowTest::continuePastTheStartupBox(bool byMouse) {
    const auto box = waitForTheBox();
    // The count of one also proves that the main window is not up before Continue is chosen.
    if (!box || desktop().shownWindows().size() != 1) {
        ADD_FAILURE() << "the startup box is not shown alone\n" << viewer().said();
        return std::nullopt;
    }
    if (!pressContinue(*box, byMouse))
        return std::nullopt;
    const auto main = desktop().findWindow("Vantrel", kPatience);
    EXPECT_TRUE(main) << "no main window after Continue\n" << viewer().said();
    return main;
}

bool RealWindowTest::pressContinue(const ShownWindow& box, bool byMouse) {
    if (byMouse) {
        const auto button = aboutBox_.control(box, IDD_CONTINUE).centre();
        desktop().click(button.x, button.y);
    } else {
        desktop().key("Return");
    }
    // The box must leave the screen before the caller looks for what comes next, or its input
    // could still land on the box.
    const auto after = desktop().waitForWindows(
        [&](const auto& windows) { return !aboutBox_.among(windows); }, kPatience);
    EXPECT_FALSE(aboutBox_.among(after)) << "the box stays after Continue\n" << viewer().said();
    return !aboutBox_.among(after);
}

// An Escape that is rightly ignored changes nothing on the screen, so there is nothing to wait
// for. Continue is therefore pushed in afterwards, which shows that the box still answers, and let
// go elsewhere, which must not choose it.
void RealWindowTest::escapeKeepsTheBox(const ShownWindow& box) {
    // Continue is the default button, its face inside a border of two pixels: pushed in, the
    // face's top line is in shadow instead of lit.
    const auto button = aboutBox_.control(box, IDD_CONTINUE);
    const auto pushed = [&](const Screenshot& shot) {
        return shot.at(button.x + button.width / 2, button.y + 2) == platform::kButtonShadow;
    };
    desktop().key("Escape");
    // The press comes after the Escape, so the button it pushes in is still the box's.
    desktop().press(button.centre().x, button.centre().y);
    EXPECT_TRUE(pushed(waitUntil(pushed))) << "the box is gone after Escape";
    // This point near the box's lower left corner is inside the box but off the button.
    desktop().release(box.x + 10, box.y + box.height - 10);
    EXPECT_FALSE(pushed(waitUntil([&](const Screenshot& shot) { return !pushed(shot); })))
        << "Continue stays pushed in when let go off it";
    EXPECT_TRUE(aboutBox_.among(desktop().shownWindows())) << "the box goes without Continue";
}

std::optional<ShownWindow> RealWindowTest::popup(const std::vector<ShownWindow>& windows) const {
    // Neither the main window nor a dialog.
    for (const ShownWindow& window : windows)
        if (window.title != "Vantrel" && !openDialog_.isShownAs(window) &&
            !aboutBox_.isShownAs(window))
            return window;
    return std::nullopt;
}

void RealWindowTest::waitForThePopupToGo() {
    const auto after =
        desktop().waitForWindows([&](const auto& windows) { return !popup(windows); }, kPatience);
    EXPECT_FALSE(popup(after)) << "the File popup stays\n" << viewer().said();
}

// File stands at the left end of the menu bar, so the bar's corner shows its highlight.
bool RealWindowTest::fileLit(const Screenshot& shot, const ShownWindow& main) {
    return shot.at(main.x + 2, main.y + 2) == platform::kMenuHighlight;
}

// Chooses entry `line` of the File menu, counted from 0. A failed ASSERT leaves only this
// function, so the caller must check for the effect itself, as chooseOpen does by waiting for the
// dialog.
void RealWindowTest::chooseFromFile(const ShownWindow& main, int line, bool byMouse) {
    ASSERT_TRUE(hasKeyboard(main));
    if (byMouse) {
        desktop().click(main.x + 10, main.y + platform::kMenuBarHeight / 2);
    } else {
        desktop().key("F10");
        // Down is sent only after the bar is seen to have taken F10; otherwise a failure could not
        // be told from a popup that does not open.
        const Screenshot lit =
            waitUntil([&](const Screenshot& shot) { return fileLit(shot, main); });
        ASSERT_TRUE(fileLit(lit, main)) << "F10 does not light File";
        desktop().key("Down");
    }
    const auto file = popup(desktop().waitForWindows(
        [&](const auto& windows) { return popup(windows).has_value(); }, kPatience));
    ASSERT_TRUE(file) << "no File popup\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*file));
    if (byMouse) {
        desktop().click(file->x + 20, file->y + 10 + kPopupLineHeight * line);
    } else {
        for (int lit = 0; lit <= line; ++lit) {
            if (lit > 0)
                desktop().key("Down");
            const Screenshot shown =
                waitUntil([&](const Screenshot& shot) { return lineLit(shot, *file, lit); });
            ASSERT_TRUE(lineLit(shown, *file, lit)) << "line " << lit << " of File is not lit";
        }
        desktop().key("Return");
    }
    waitForThePopupToGo();
}

std::optional<ShownWindow> RealWindowTest::chooseAbout(const ShownWindow& main, bool byMouse) {
    if (!hasKeyboard(main))
        return std::nullopt;
    if (byMouse) {
        // About is reached from the right edge, so the click holds at any window width.
        desktop().click(main.x + main.width - 20, main.y + platform::kMenuBarHeight / 2);
    } else {
        desktop().key("F10");
        // The result is not tested here: if File never lights, the missing box is reported below.
        waitUntil([&](const Screenshot& shot) { return fileLit(shot, main); });
        desktop().key("Right Right Return"); // past Edit to About
    }
    const auto box = waitForTheBox();
    EXPECT_TRUE(box) << "About shows no box\n" << viewer().said();
    return box;
}

std::optional<ShownWindow> RealWindowTest::chooseOpen(const ShownWindow& main, bool byMouse) {
    // Open is the first entry of File.
    chooseFromFile(main, 0, byMouse);
    const auto dialog = openDialog_.among(desktop().waitForWindows(
        [&](const auto& windows) { return openDialog_.among(windows).has_value(); }, kPatience));
    if (!dialog) {
        ADD_FAILURE() << "Open shows no dialog\n" << viewer().said();
        return std::nullopt;
    }
    // The caller types the name next, so the dialog must have the keyboard by now.
    if (!hasKeyboard(*dialog))
        return std::nullopt;
    return dialog;
}

bool RealWindowTest::waitForTheDialogToGo(const std::string& what) {
    const auto after = desktop().waitForWindows(
        [&](const auto& windows) { return !openDialog_.among(windows); }, kPatience);
    EXPECT_FALSE(openDialog_.among(after)) << what << "\n" << viewer().said();
    return !openDialog_.among(after);
}

bool RealWindowTest::open(const ShownWindow& main, const ViewerDocument& document, bool byMouse) {
    if (!chooseOpen(main, byMouse))
        return false;
    // Only the bare name is typed, so the dialog must already list the folder the document is in.
    desktop().type(document.name);
    desktop().key("Return");
    return waitForTheDialogToGo(document.name + " does not open");
}

void RealWindowTest::expectText(const ShownWindow& main, const ViewerDocument& document, int top) {
    // The layout comes from the position and size in `main`, so the caller must pass them as they
    // are now, not from before a move or a resize.
    const ClientLayout layout = LayoutIn(main, document.text);
    const auto expected = Painted(document.text, layout, top);
    const Screenshot shown =
        waitUntil([&](const Screenshot& shot) { return Shows(shot, layout, expected); });
    // The last screenshot is compared again so that a failure names the first wrong pixel.
    EXPECT_EQ(DifferenceOnScreen(shown, layout, expected), "")
        << document.name << " from screen line " << top << " is not shown";
}

void RealWindowTest::expectOpened(const ShownWindow& main, const std::string& name) {
    // An empty name stands for an Open that was cancelled, with no document shown before it.
    if (name.empty())
        return expectBlank(main, "a cancelled Open shows something");
    for (const ViewerDocument* document : {&novel, &poem, &chapter})
        if (document->name == name)
            return expectText(main, *document, 0);
    ADD_FAILURE() << "no document " << name;
}

void RealWindowTest::expectBlank(const ShownWindow& main, const std::string& what) {
    // LayoutIn takes off the bar's room only for a text that scrolls. Here it is taken off by
    // hand, which leaves the strip at the right edge unjudged.
    ClientLayout layout = LayoutIn(main, program_testing::KnownText());
    layout.width -= platform::kScrollBarWidth;
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(layout.width) * layout.height,
                                           kPaper);
    const Screenshot shown =
        waitUntil([&](const Screenshot& shot) { return Shows(shot, layout, white); });
    EXPECT_EQ(DifferenceOnScreen(shown, layout, white), "") << what;
}

void RealWindowTest::closeAndExpectExitZero() {
    // An end that came earlier is reported as such, before it can look like a failure to close.
    ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
    // Popups and dialogs may still be on their way out, so the main window is waited for until it
    // stands alone.
    const auto shown = desktop().waitForWindows(
        [](const auto& windows) { return windows.size() == 1; }, kPatience);
    ASSERT_EQ(shown.size(), 1u) << "more than the main window is shown";
    ASSERT_TRUE(desktop().askToClose("Vantrel"));
    // A viewer that does not end in time gives an empty optional, which differs from 0 and fails
    // as well.
    EXPECT_EQ(viewer().waitForExit(kPatience), std::optional<int>(0))
        << viewer().howItEnded() << "\n"
        << viewer().said();
}

// The test lets go of its own connection first, so that the server's end strikes the viewer and
// not the test. No step that needs desktop() can follow.
void RealWindowTest::loseTheDisplay() {
    desktop_.reset();
    server_->kill();
}

} // namespace testing_support
