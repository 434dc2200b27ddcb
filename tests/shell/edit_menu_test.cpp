// The Edit popup and its keys in the whole program: what the popup shows and when its items are
// grayed, and the accelerators, which act only on an item that may be chosen and never while a
// dialog is up.
#include "shell/resource.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"

#include <memory>

#include <string>
#include <vector>

namespace {

using program_testing::KnownText;
using program_testing::Letters;

constexpr std::uint32_t kBlack = 0x000000, kGray = 0x808080;
constexpr int kItemHeight = 18, kFrame = 1, kChar = 7;
// Reload stands after a separator, below the other six.
constexpr int kSeparatorHeight = 8, kItemsAboveSeparator = 6, kItems = 7;

// A book with a chapter, so that every item may be chosen once it is open.
KnownText Book() {
    KnownText book;
    book.line(Letters("Chapter 1"));
    for (int n = 0; n < 200; ++n)
        book.line(Letters("line " + std::to_string(n)));
    return book;
}

class EditMenu : public program_testing::ProgramTest {
  protected:
    platform::NativeWindow popup() const { return backend().windowsBottomToTop().back(); }
    // The columns of an item's row of the open popup, inside its frame, that hold a pixel of
    // `colour`.
    std::vector<int> inkColumns(int item, std::uint32_t colour) const {
        std::vector<int> columns;
        const auto* record = backend().record(popup());
        const int top =
            kFrame + item * kItemHeight + (item >= kItemsAboveSeparator ? kSeparatorHeight : 0);
        for (int x = kFrame; x < record->width - kFrame; ++x)
            for (int y = top; y < top + kItemHeight; ++y)
                if (backend().windowPixel(popup(), x, y) == colour) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
    bool goToIsUp() const { return GetDlgItem(activeWindow(), IDD_GOTOLINE) != HWND{}; }
    // A click on Edit, after File on the bar, which lights no item of the popup.
    void openEdit() { backend().click(backend().mainWindow(), 6 * kChar + 2 * kChar, 10); }
};

// Each item's text from the left and its key ending at the same column on the right, drawn gray
// until a file is open and black after.
TEST_F(EditMenu, ShowsItsItemsWithTheirKeysAtTheRightGrayedWhileNoFileIsOpen) {
    dir.write("book.gb", Book().bytes());
    then([this] { key(VK_RETURN); });
    for (const bool withFile : {false, true}) {
        then([this, withFile] {
            if (withFile) {
                retype("book.gb");
                key(VK_RETURN);
            } else {
                openEdit();
            }
        });
        if (withFile)
            then([this] { openEdit(); });
        then([this, withFile] {
            const char* state = withFile ? "with a file open" : "with no file open";
            const HMENU edit = GetSubMenu(GetMenu(mainWindow()), 1);
            ASSERT_TRUE(edit);
            const auto* record = backend().record(popup());
            ASSERT_EQ(record->request.kind, platform::NativeWindowKind::Popup);
            ASSERT_EQ(record->height, 2 * kFrame + kItems * kItemHeight + kSeparatorHeight)
                << "seven items and a separator";
            const int id[] = {IDM_COPY, IDM_FIND,     IDM_FINDNEXT, IDM_FINDPREV,
                              IDM_GOTO, IDM_CHAPTERS, IDM_RELOAD};
            int keyEnd = -1;
            for (int item = 0; item < kItems; ++item) {
                SCOPED_TRACE(std::string(state) + ", item " + std::to_string(item));
                EXPECT_EQ(GetMenuState(edit, id[item], MF_BYCOMMAND),
                          withFile ? MF_ENABLED : MF_GRAYED);
                const std::uint32_t ink = withFile ? kBlack : kGray;
                const std::vector<int> columns = inkColumns(item, ink);
                ASSERT_FALSE(columns.empty());
                EXPECT_TRUE(inkColumns(item, withFile ? kGray : kBlack).empty());
                EXPECT_LT(columns.front(), 3 * kChar) << "the text from the left";
                // The key's last character ends within its cell before the right margin.
                EXPECT_LT(columns.back(), record->width - kFrame - 2 * kChar);
                EXPECT_GE(columns.back(), record->width - kFrame - 3 * kChar);
                if (keyEnd >= 0) {
                    EXPECT_NEAR(columns.back(), keyEnd, 2) << "the keys right-aligned";
                }
                keyEnd = columns.back();
                // A gap of at least two characters between the text and the key.
                int widestGap = 0;
                for (std::size_t i = 1; i < columns.size(); ++i)
                    widestGap = std::max(widestGap, columns[i] - columns[i - 1]);
                EXPECT_GT(widestGap, 2 * kChar);
            }
            key(VK_ESCAPE); // the popup closes, Edit stays lit
        });
        then([this] { key(VK_ESCAPE); }); // and the bar lets go
        then([this, withFile] {
            for (const platform::NativeWindow id : backend().windowsBottomToTop())
                ASSERT_FALSE(backend().record(id)->request.kind ==
                                 platform::NativeWindowKind::Popup &&
                             backend().record(id)->shown);
            if (!withFile)
                chooseOpen();
        });
    }
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

// What comes up on a key, from the state a row sets up; the key is the Go To item's unless it
// says otherwise.
enum class Before { FileOpen, NoFile, OpenDialogUp, AboutUp, GoToUp };

struct AcceleratorCase {
    const char* name;
    Before before;
    int vk;
    unsigned modifiers;
    bool goToComesUp;
};

const AcceleratorCase kAccelerators[] = {
    {"Ctrl+G with a file open", Before::FileOpen, 'G', platform::ModControl, true},
    {"Ctrl+G with no file: the item is grayed", Before::NoFile, 'G', platform::ModControl, false},
    {"Ctrl+G under the Open dialog", Before::OpenDialogUp, 'G', platform::ModControl, false},
    {"Ctrl+G under the About box", Before::AboutUp, 'G', platform::ModControl, false},
    {"Ctrl+G under Go To itself", Before::GoToUp, 'G', platform::ModControl, false},
    {"G alone", Before::FileOpen, 'G', 0, false},
    {"Ctrl+Shift+G", Before::FileOpen, 'G', platform::ModControl | platform::ModShift, false},
    {"Alt+G", Before::FileOpen, 'G', platform::ModAlt, false},
};

class EditKeys : public program_testing::ProgramTest,
                 public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(EditKeys, GoToComesUpOnlyWhenItsItemMayBeChosenAndNoDialogIsUp) {
    const AcceleratorCase& c = GetParam();
    dir.write("book.gb", Book().bytes());
    then([this] { key(VK_RETURN); });
    then([this, c] {
        if (c.before == Before::OpenDialogUp)
            chooseOpen();
        else if (c.before == Before::AboutUp)
            chooseAbout();
        else if (c.before == Before::GoToUp)
            key('G', platform::ModControl);
    });
    auto dialogBefore = std::make_shared<HWND>();
    then([this, c, dialogBefore] {
        *dialogBefore = activeWindow();
        if (c.before == Before::OpenDialogUp || c.before == Before::AboutUp ||
            c.before == Before::GoToUp) {
            ASSERT_NE(*dialogBefore, mainWindow()) << "the dialog is up";
        }
        key(c.vk, c.modifiers);
    });
    then([this, c, dialogBefore] {
        if (c.goToComesUp) {
            EXPECT_NE(activeWindow(), mainWindow());
            EXPECT_TRUE(GetDlgItem(activeWindow(), IDD_GOTOLINE));
        } else {
            EXPECT_EQ(activeWindow(), *dialogBefore) << "nothing new came up";
        }
        EXPECT_EQ(nTopLine, 0);
        // The About box stays on Escape: it goes on Continue.
        if (c.before == Before::AboutUp)
            clickItem(activeWindow(), IDD_CONTINUE);
    });
    closeProgram();
    EXPECT_EQ(run(c.before == Before::NoFile ? "" : "book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeys, ::testing::ValuesIn(kAccelerators),
                         testing_support::CaseNames(kAccelerators, &AcceleratorCase::name));

} // namespace
