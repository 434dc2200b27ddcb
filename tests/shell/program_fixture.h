// The whole program on the headless backend: WINMAIN runs as main() runs it, and a script of
// steps plays the user, each step running when the program waits for input. A test fails when
// the program ends before its script does (the checks of the steps left out never ran) or when
// the script ends before the program does (the backend had to close it).
#pragma once

#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/backend/virtualkeys.h"
#include "platform/controls/listbox_state.h"
#include "platform/core/pointer_param.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/inspection/script_actions.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"
#include "shell/resource.h"
#include "shell/winmain.h"
#include "tests/shell/known_text.h"
#include "tests/support/main_bar.h"
#include "tests/support/message_box_text.h"
#include "tests/support/painted_text.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace program_testing {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The places the program keeps go to a folder of the test's own, never the user's.
        ::setenv("XDG_STATE_HOME", stateHome.path().c_str(), 1);
        ::unsetenv("VANTREL_STATE");
        started_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        startLayer();
    }
    void TearDown() override {
        EXPECT_EQ(backend_->stepsLeft(), 0u)
            << "the program ended after " << stepsRun_ << " of the script's " << stepsAdded_
            << " steps: the checks of the others never ran";
        EXPECT_EQ(backend_->closeRequests(), 0)
            << "the script ran out and the program did not end: the backend asked it to close "
            << backend_->closeRequests() << " times";
        platform::StopLayer();
        std::filesystem::current_path(started_);
    }

    // WINMAIN as main() calls it, with the file named on the command line or none.
    int run(std::string fileName = {}) {
        return WINMAIN(kProgramInstance, HINSTANCE{}, fileName.data(), SW_SHOWNORMAL);
    }

    // The program started again after it ended, as a user starts it: a layer of its own and
    // the program's state as a new process has it; the files it keeps stay.
    void startAgain() {
        ASSERT_EQ(backend_->stepsLeft(), 0u) << "the run before ended before its script";
        platform::StopLayer();
        stepsAdded_ = stepsRun_ = 0;
        startLayer();
    }

    // A step of the script: runs when the program next waits.
    void then(std::function<void()> step) {
        ++stepsAdded_;
        backend_->addStep([this, step](platform::HeadlessBackend&) {
            ++stepsRun_;
            step();
        });
    }

    platform::HeadlessBackend& backend() { return *backend_; }
    const platform::HeadlessBackend& backend() const { return *backend_; }
    HWND mainWindow() const { return platform::WindowOfNative(backend_->mainWindow()); }
    // The window that has the keyboard: a dialog while one is open.
    HWND activeWindow() const { return platform::WindowOfNative(backend_->keyboardWindow()); }

    void key(int vk, unsigned modifiers = 0) { backend_->key(vk, modifiers); }
    void type(const std::string& text) { backend_->text(text); }
    // Replaces what the focused edit holds, as a user does: select it all, then type.
    void retype(const std::string& text) {
        key(VK_END);
        key(VK_HOME, platform::ModShift);
        if (text.empty())
            key(VK_DELETE);
        else
            type(text);
    }
    void click(HWND hwnd, POINT at = {4, 4}) { platform::ClickClient(*backend_, hwnd, at); }
    // The mouse in the main window's native content, where its menu bar and scroll bar are.
    void pressMain(POINT at) { backend_->mouseDown(backend_->mainWindow(), at.x, at.y); }
    void moveMain(POINT at) { backend_->mouseMove(backend_->mainWindow(), at.x, at.y); }
    void releaseMain(POINT at) { backend_->mouseUp(backend_->mainWindow(), at.x, at.y); }
    void clickItem(HWND dialog, int id) { click(GetDlgItem(dialog, id)); }

    // The menu through the keyboard: Alt, then to the popup and its item.
    void chooseOpen() {
        key(VK_MENU);
        key(VK_DOWN);
        key(VK_RETURN);
    }
    // The menu with the mouse: the File title on the bar, then a line of its popup (0 Open,
    // 1 Close), each in a step of its own since the popup appears in between.
    void clickFileMenu() { backend_->click(backend_->mainWindow(), 10, 10); }
    void clickPopupLine(int line) {
        backend_->click(backend_->windowsBottomToTop().back(), 20, 10 + 18 * line);
    }
    void chooseAbout() {
        key(VK_F10);
        key(VK_RIGHT); // Edit
        key(VK_RIGHT);
        key(VK_RETURN);
    }
    // Continue on the startup box, then Open: the steps until the Open dialog is up.
    void startAndOpenTheDialog() {
        then([this] { key(VK_RETURN); });
        then([this] { chooseOpen(); });
    }

    std::string dialogText(HWND dialog, int id) const {
        char text[512] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    std::vector<std::string> listed(HWND dialog) const {
        std::vector<std::string> items;
        const LRESULT count = SendDlgItemMessage(dialog, IDD_FLIST, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[512] = {};
            const LRESULT length =
                SendDlgItemMessage(dialog, IDD_FLIST, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
            const platform::PointerParam into(text);
            if (length >= 0 && length < static_cast<LRESULT>(sizeof text))
                SendDlgItemMessage(dialog, IDD_FLIST, LB_GETTEXT, static_cast<WPARAM>(i),
                                   into.value());
            items.push_back(text);
        }
        return items;
    }
    // The list's item that shows `shown`, or -1.
    int listedIndex(HWND dialog, const std::string& shown) const {
        const std::vector<std::string> items = listed(dialog);
        const auto found = std::find(items.begin(), items.end(), shown);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }
    // A click, or a double click, on the list's item that shows `shown`, scrolled into view
    // first as the user would; false when the list has no such item.
    bool clickListed(HWND dialog, const std::string& shown, bool twice = false) {
        const int index = listedIndex(dialog, shown);
        if (index < 0)
            return false;
        const HWND hList = GetDlgItem(dialog, IDD_FLIST);
        SendMessage(hList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        const auto top = static_cast<int>(SendMessage(hList, LB_GETTOPINDEX, 0, 0));
        // One pixel of border above the first row.
        const POINT at{8, 1 + (index - top) * platform::kListItemHeight +
                              platform::kListItemHeight / 2};
        if (!twice)
            return platform::ClickClient(*backend_, hList, at);
        return doubleClick(hList, at);
    }
    bool doubleClick(HWND hwnd, POINT at) {
        const auto inNative = platform::ClientToNative(hwnd, at);
        const platform::NativeWindow native = platform::NativeWindowOf(hwnd);
        if (!inNative || native == 0)
            return false;
        backend_->mouseDown(native, inNative->x, inNative->y);
        backend_->mouseUp(native, inNative->x, inNative->y);
        backend_->mouseDown(native, inNative->x, inNative->y, 1, 2);
        backend_->mouseUp(native, inNative->x, inNative->y);
        return true;
    }
    // The main window's scroll bar as it stands, while it is shown.
    std::optional<testing_support::MainBar> mainBar() const {
        return testing_support::MainBarShown(*backend_);
    }
    // A click in the middle of a zone of the bar as it stands; the zone must have room.
    void clickBar(platform::ScrollBarZone zone) {
        const auto now = mainBar();
        ASSERT_TRUE(now) << "the scroll bar is not shown";
        const auto at = now->middleOf(zone);
        ASSERT_TRUE(at) << "no room for the zone on the bar";
        pressMain(*at);
        releaseMain(*at);
    }
    // The thumb taken by its middle and moved past the end of its travel, the bottom or the top,
    // and held there; `held` is where the pointer is, for the release.
    void dragThumb(bool toEnd, POINT& held) {
        const auto now = mainBar();
        ASSERT_TRUE(now) << "the scroll bar is not shown";
        ASSERT_TRUE(now->shape.hasThumb());
        const POINT grip = now->middleOf(now->shape.thumbAt(now->shape.thumbTop()));
        held = {grip.x, toEnd ? now->top + now->shape.height() - 1 : now->top};
        pressMain(grip);
        moveMain(held);
    }

    // Ends the run: a dialog still open is cancelled first, in a step of its own.
    void closeProgram() {
        then([this] {
            if (activeWindow() != mainWindow())
                key(VK_ESCAPE);
        });
        then([this] { platform::RequestClose(*backend_, mainWindow()); });
    }

    // The layout the design fixes for the client's size: a character 16 pixels wide, at most
    // 64 of them a line, and only whole lines of 18 pixels.
    int charsPerLineShown() const {
        RECT client;
        GetClientRect(mainWindow(), &client);
        return std::min(static_cast<int>(client.right) / xPixelPerChar, nMaxCharPerLine);
    }
    int linesShown() const {
        RECT client;
        GetClientRect(mainWindow(), &client);
        return static_cast<int>(client.bottom) / yPixelPerChar;
    }
    // The top of the last screen of `text`: its last screen line, then the empty entry after its
    // last line end, at the bottom.
    int lastTop(const KnownText& text) const {
        return text.entries(charsPerLineShown()) - linesShown();
    }
    // Empty when the main window's client shows `text` from its screen line `top` on, to the
    // pixel; otherwise the first pixel that is wrong. Neither the line table nor the top line
    // is taken from the program.
    std::string differenceFromText(const KnownText& text, int top) const {
        const std::vector<std::string> all = text.screenLines(charsPerLineShown());
        std::vector<std::string> shown;
        for (int n = top; n < top + linesShown() && n < static_cast<int>(all.size()); ++n)
            shown.push_back(all[static_cast<std::size_t>(n)]);
        const platform::Image image = platform::ClientImage(mainWindow());
        return testing_support::FirstDifference(
            testing_support::PaintedLines(shown, image.width, image.height), image.pixels,
            image.width, image.height);
    }
    bool clientHasInk() const {
        const platform::Image image = platform::ClientImage(mainWindow());
        return std::find(image.pixels.begin(), image.pixels.end(), testing_support::kInk) !=
               image.pixels.end();
    }

    testing_support::TempDir dir;
    // XDG_STATE_HOME while the test runs.
    testing_support::TempDir stateHome;
    std::filesystem::path placesFile() const { return stateHome.path() / "vantrel" / "places"; }

  private:
    void startLayer() {
        testing_support::ResetProgramState();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        backend_ = backend.get();
        platform::StartLayer(std::move(backend));
    }

    platform::HeadlessBackend* backend_ = nullptr;
    std::filesystem::path started_;
    int stepsAdded_ = 0;
    int stepsRun_ = 0;
};

} // namespace program_testing
