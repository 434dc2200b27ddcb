// The program from start to exit, as a user drives it.
#include "tests/shell/program_fixture.h"

namespace {

// Drives the whole program through scripted sessions and compares its windows, globals and painted
// pixels with what a user should see. Each test queues its steps with then() before calling run(),
// which returns only once the program has ended, so the steps run inside that call and may hold
// the test's locals by reference. Input sent in one step is checked in a later one, after the
// program has handled it. The last step of each script asks the main window to close.
class Program : public program_testing::ProgramTest {};

using program_testing::Characters;
using program_testing::Joined;
using program_testing::KnownText;
using program_testing::Letters;

// Chapter lines of hanzi, digits and punctuation, enough to need the scroll bar: 34 characters
// up to chapter 9 and 35 after, so a window 17 characters wide cuts them into two full screen
// lines and an empty one, or one of a single character.
KnownText Book(int lines) {
    // Lead bytes run from 0xB0 to 0xEB and trail bytes from 0xA1 to 0xFE, so each pair stays in
    // the two-byte range of GB2312. For n = 2 and k = 5 the pair is 0xB7 0xAC. The next line has
    // another lead byte in the same column, so text painted one line off does not match.
    KnownText book;
    for (int n = 0; n < lines; ++n) {
        Characters line =
            Joined({{"\xB5\xDA"}, Letters(std::to_string(n)), {"\xD5\xC2", "\xA3\xBA"}});
        for (int k = 0; k < 30; ++k)
            line.push_back(std::string(1, static_cast<char>(0xB0 + (n + k) % 60)) +
                           static_cast<char>(0xA1 + (n * 3 + k) % 94));
        book.line(line);
    }
    return book;
}

TEST_F(Program, TheStartupBoxComesAloneAndOnlyContinueClosesIt) {
    then([this] {
        EXPECT_FALSE(IsWindowVisible(mainWindow())) << "the main window waits for the box";
        EXPECT_EQ(lpBaseFont2, nullptr) << "the glyph store comes after the box";
        // A failed ASSERT leaves only this lambda: the key below is not sent, but the later steps
        // still run.
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_CONTINUE));
        EXPECT_TRUE(GetDlgItem(activeWindow(), -1)) << "the icon's static, id -1";
        key(VK_ESCAPE);
    });
    then([this] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_CONTINUE)) << "Escape leaves it open";
        EXPECT_FALSE(IsWindowVisible(mainWindow()));
        clickItem(activeWindow(), IDD_CONTINUE);
    });
    then([this] {
        EXPECT_TRUE(IsWindowVisible(mainWindow()));
        EXPECT_NE(lpBaseFont2, nullptr);
        EXPECT_EQ(FileOpen, 0) << "without a file named, none is open after start";
        EXPECT_FALSE(clientHasInk());
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Program, AReaderOpensReadsScrollsResizesClosesAndQuits) {
    const KnownText text = Book(80);
    const std::string path = dir.write("novel.gb", text.bytes());
    startAndOpenTheDialog();
    then([this] {
        EXPECT_EQ(dialogText(activeWindow(), IDD_FNAME), "*.gb");
        retype("novel"); // the .gb comes by itself
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(FileOpen, 1);
        // FileName holds the full path although only a bare name was typed. canonical() resolves
        // links in the temporary directory's path, and needs the file to exist.
        EXPECT_EQ(std::string(FileName), std::filesystem::canonical(path).string());
        EXPECT_EQ(differenceFromText(text, 0), "");
        WheelClient(backend(), mainWindow(), {100, 100}, -2); // two notches down
    });
    then([&] {
        EXPECT_EQ(nTopLine, 6) << "three lines a notch";
        EXPECT_EQ(differenceFromText(text, 6), "");
        // With the scroll bar, a client of 283 x 180: 17 characters and 10 lines.
        platform::ResizeWindow(backend(), mainWindow(), 300, 200);
    });
    then([&] {
        // 283 / 16 gives 17 with 11 pixels left over, and 180 / 18 gives exactly 10.
        EXPECT_EQ(charsPerLineShown(), 17);
        EXPECT_EQ(linesShown(), 10);
        EXPECT_EQ(nTopLine, 0) << "a new width lays out anew from the top";
        // At 17 characters the limit of 64 does not come into play, so the plain quotient is the
        // whole rule here.
        EXPECT_EQ(nCharPerLine, cxClient / xPixelPerChar);
        EXPECT_EQ(differenceFromText(text, 0), "");
        clickFileMenu();
    });
    then([this] { clickPopupLine(1); });
    then([&] {
        EXPECT_EQ(FileOpen, 0);
        EXPECT_EQ(FileName[0], '\0');
        EXPECT_FALSE(clientHasInk());
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

// Two runs of the whole program in one process: what the first leaves behind (a pattern listed,
// a book open in a reading chosen, a text found and marked) is nowhere in the second, which
// starts as a new process does.
TEST_F(Program, ASecondRunInTheSameProcessSeesNothingOfTheFirst) {
    dir.write("book.txt", "AB CD AB\r\n");
    startAndOpenTheDialog();
    then([this] {
        retype("*.txt"); // the dialog's pattern from now on
        key(VK_RETURN);
    });
    then([this] {
        EXPECT_EQ(dialogText(activeWindow(), IDD_FNAME), "*.txt");
        retype("book.txt");
        key(VK_RETURN);
    });
    then([this] { key('F', platform::ModControl); });
    then([this] {
        retype("CD");
        key(VK_RETURN);
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, 3) << "the first run found its text";
        platform::RequestClose(backend(), mainWindow()); // with the book still open
    });
    EXPECT_EQ(run(), 0);

    startAgain();
    then([this] { key(VK_RETURN); });
    then([this] {
        EXPECT_EQ(FileOpen, 0);
        EXPECT_EQ(hBookFile, nullptr);
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "no mark";
        EXPECT_EQ(FileReadChoice, CHOOSE_AUTOMATIC);
        chooseOpen();
    });
    then([this] {
        EXPECT_EQ(dialogText(activeWindow(), IDD_FNAME), "*.gb") << "the pattern as at start";
        retype("book.txt");
        key(VK_RETURN);
    });
    then([this] { key(VK_F3); });
    then([this] {
        // No text was given in this run: Find Next asks for one, in an empty edit.
        ASSERT_NE(activeWindow(), mainWindow()) << "Find Next searched for the last run's text";
        EXPECT_EQ(dialogText(activeWindow(), IDD_FINDTEXT), "");
        EXPECT_EQ(fpMarkFrom, fpMarkTo);
        key(VK_ESCAPE);
    });
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

TEST_F(Program, OpenAndCloseAreGrayedByWhetherAFileIsOpen) {
    dir.write("a.gb", "A\r\n");
    // The mask keeps just the grayed bit, so the result is either 0 or MF_GRAYED whatever other
    // flags the item has.
    const auto fileMenuState = [this](UINT id) {
        return GetMenuState(GetSubMenu(GetMenu(mainWindow()), 0), id, MF_BYCOMMAND) & MF_GRAYED;
    };
    // Continue is pressed on its own here, since the menu has to be inspected between opening the
    // popup and choosing Open.
    then([this] { key(VK_RETURN); });
    then([this] {
        key(VK_MENU);
        key(VK_DOWN); // the popup opens: its state is set now
    });
    then([&] {
        EXPECT_EQ(fileMenuState(1), 0u) << "Open";
        EXPECT_EQ(fileMenuState(2), MF_GRAYED) << "Close";
        key(VK_RETURN); // Open
    });
    then([this] {
        retype("a.gb");
        key(VK_RETURN);
    });
    then([this] {
        key(VK_MENU);
        key(VK_DOWN);
    });
    then([&] {
        EXPECT_EQ(fileMenuState(1), MF_GRAYED);
        EXPECT_EQ(fileMenuState(2), 0u);
        key(VK_RETURN); // the grayed Open does nothing
    });
    then([this] {
        EXPECT_EQ(GetDlgItem(activeWindow(), IDD_FNAME), HWND{}) << "no dialog came";
        // Had Close been chosen instead, FileOpen would be 0.
        EXPECT_EQ(FileOpen, 1) << "nor was anything else chosen";
        // One Escape for the popup and one for the menu bar, as menus work in Windows, before the
        // close is asked for.
        key(VK_ESCAPE);
        key(VK_ESCAPE);
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Program, AboutShowsTheBoxAgainAndLeavesTheViewAsItWas) {
    const KnownText text = Book(80);
    dir.write("novel.gb", text.bytes());
    startAndOpenTheDialog();
    then([this] {
        retype("novel.gb");
        key(VK_RETURN);
    });
    then([this] { WheelClient(backend(), mainWindow(), {50, 50}, -1); });
    then([this] { chooseAbout(); });
    then([this] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_CONTINUE));
        // The box is modal: its owner stays disabled until the box closes, and the next step
        // checks that it is enabled again.
        EXPECT_FALSE(IsWindowEnabled(mainWindow()));
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_TRUE(IsWindowEnabled(mainWindow()));
        // One notch down before the box was three lines, and they must survive it.
        EXPECT_EQ(nTopLine, 3);
        EXPECT_EQ(FileOpen, 1);
        EXPECT_EQ(differenceFromText(text, 3), "");
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Program, TheDirectoryDisplayShowsAnAmpersandAsItIs) {
    std::filesystem::create_directory(dir.path() / "R&D");
    // Moves on from the directory SetUp chose, before run(), so that the dialog starts here.
    // TearDown leaves it again before the temporary directory is destroyed.
    std::filesystem::current_path(dir.path() / "R&D");
    startAndOpenTheDialog();
    then([this] {
        const std::string shown = dialogText(activeWindow(), IDD_FPATH);
        // The control's text is read back raw, so the doubled ampersand is still visible; drawn,
        // it shows as a single one.
        EXPECT_NE(shown.find("/R&&D"), std::string::npos)
            << shown << ": a lone & would be a mnemonic";
        key(VK_ESCAPE);
    });
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

// The keys that scroll are tried in view_keys_test.cpp; the others, and a click, do not.
TEST_F(Program, OtherKeysAndClicksInTheTextDoNotScroll) {
    dir.write("novel.gb", Book(80).bytes());
    startAndOpenTheDialog();
    then([this] {
        retype("novel.gb");
        key(VK_RETURN);
    });
    then([this] {
        // A letter's virtual key code is its uppercase ASCII value, hence 'J'.
        for (int vk : {VK_RIGHT, VK_LEFT, VK_RETURN, VK_TAB, static_cast<int>('J')})
            key(vk);
        click(mainWindow(), {40, 40});
    });
    then([this] {
        EXPECT_EQ(nTopLine, 0);
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Program, MinimisingKeepsTheViewAndRestoringLaysItOutAgain) {
    dir.write("novel.gb", Book(80).bytes());
    startAndOpenTheDialog();
    then([this] {
        retype("novel.gb");
        key(VK_RETURN);
    });
    then([this] { WheelClient(backend(), mainWindow(), {50, 50}, -1); });
    then([this] {
        // Without a top line other than 0 the checks after the minimise would prove nothing, so
        // the step stops here if the wheel did not scroll.
        ASSERT_EQ(nTopLine, 3);
        platform::MinimiseWindow(backend(), mainWindow());
    });
    then([this] {
        EXPECT_EQ(nTopLine, 3) << "a minimise changes nothing";
        // A width of 0 taken over from the minimised window would leave no characters to a line.
        EXPECT_GT(cxClient, 0);
        platform::RestoreWindow(backend(), mainWindow());
    });
    then([this] {
        EXPECT_EQ(nTopLine, 0);
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

} // namespace
