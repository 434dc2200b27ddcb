// Items added to and taken out of a popup: AppendMenu, DeleteMenu, GetMenuItemCount, as a
// program fills a popup with a list of its own while the popup opens.
#include "platform/gdi/name_text.h"
#include "platform/nonclient/menu_layout.h"
#include "tests/platform/nonclient/menu_fixture.h"

#include <string>

namespace {

using menu_testing::kBlack;
using menu_testing::kClose;
using menu_testing::kFileItems;
using menu_testing::kOpen;
using menu_testing::kReadAs;
using menu_testing::kWhite;
using menu_testing::MenuTest;

constexpr int kFirstAdded = 40;

class MenuEditingTest : public MenuTest {
  protected:
    HMENU file() { return GetSubMenu(GetMenu(hwnd), 0); }
    // What the popup holds, an item as its id, a separator as 0.
    std::vector<int> ids() {
        std::vector<int> found;
        for (int i = 0; i < GetMenuItemCount(file()); ++i)
            found.push_back(static_cast<int>(GetMenuItemID(file(), i)));
        return found;
    }
};

// Each row acts on the popup the rows before it left.
struct EditCase {
    const char* name;
    enum { Append, Delete } call;
    UINT flags;
    UINT idOrPosition;
    const char* text;
    BOOL result;
    std::vector<int> after;
};

TEST_F(MenuEditingTest, ItemsAreAddedAtTheEndAndTakenOutByIdOrPosition) {
    const EditCase cases[] = {
        {"a separator",
         EditCase::Append,
         MF_SEPARATOR,
         0,
         nullptr,
         TRUE,
         {kOpen, kClose, kReadAs, 0}},
        {"a command",
         EditCase::Append,
         MF_STRING,
         40,
         "&1 one",
         TRUE,
         {kOpen, kClose, kReadAs, 0, 40}},
        {"a grayed one",
         EditCase::Append,
         MF_GRAYED,
         41,
         "&2 two",
         TRUE,
         {kOpen, kClose, kReadAs, 0, 40, 41}},
        {"a command needs a text",
         EditCase::Append,
         MF_STRING,
         42,
         nullptr,
         FALSE,
         {kOpen, kClose, kReadAs, 0, 40, 41}},
        {"by command",
         EditCase::Delete,
         MF_BYCOMMAND,
         40,
         nullptr,
         TRUE,
         {kOpen, kClose, kReadAs, 0, 41}},
        {"a command no longer there",
         EditCase::Delete,
         MF_BYCOMMAND,
         40,
         nullptr,
         FALSE,
         {kOpen, kClose, kReadAs, 0, 41}},
        {"the separator by position",
         EditCase::Delete,
         MF_BYPOSITION,
         3,
         nullptr,
         TRUE,
         {kOpen, kClose, kReadAs, 41}},
        {"past the end",
         EditCase::Delete,
         MF_BYPOSITION,
         4,
         nullptr,
         FALSE,
         {kOpen, kClose, kReadAs, 41}},
        {"the last", EditCase::Delete, MF_BYPOSITION, 3, nullptr, TRUE, {kOpen, kClose, kReadAs}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BOOL result = c.call == EditCase::Append
                                ? AppendMenu(file(), c.flags, c.idOrPosition, c.text)
                                : DeleteMenu(file(), c.idOrPosition, c.flags);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ids(), c.after);
    }
    EXPECT_EQ(GetMenuState(file(), kFirstAdded, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuEditingTest, AStaleMenuIsRefusedAndAPopupDeletedGoesWithItsItems) {
    const HMENU bar = GetMenu(hwnd);
    const HMENU popup = file();
    EXPECT_EQ(GetMenuItemCount(bar), 3) << "File, Edit, About";
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(popup), -1) << "the popup went with its item";
    EXPECT_FALSE(AppendMenu(popup, MF_STRING, kFirstAdded, "late"));
    EXPECT_FALSE(DeleteMenu(popup, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(HMENU{}), -1);
    EXPECT_FALSE(AppendMenu(HMENU(0x7777), MF_SEPARATOR, 0, nullptr));
}

// The popup is filled when it opens, as a program does on WM_INITMENUPOPUP: it opens tall
// enough for what was added, a digit chooses an added item, and one added while it is open
// makes it taller at once.
TEST_F(MenuEditingTest, WhatIsAddedWhileThePopupOpensIsShownAndChosenByItsDigit) {
    clickFile();
    const int plainHeight = popup().height;
    press(VK_ESCAPE);
    press(VK_ESCAPE);

    AppendMenu(file(), MF_SEPARATOR, 0, nullptr);
    for (int n = 1; n <= 4; ++n)
        AppendMenu(file(), MF_STRING, kFirstAdded + n, ("&" + std::to_string(n) + " book").c_str());
    clickFile();
    const int filledHeight = popup().height;
    EXPECT_GT(filledHeight, plainHeight + 3 * (plainHeight - 2) / kFileItems)
        << "room for a separator and four items";
    press('3');
    EXPECT_EQ(posted, (std::vector<int>{kFirstAdded + 3}));

    clickFile();
    AppendMenu(file(), MF_STRING, kFirstAdded + 5, "&5 book");
    settle();
    EXPECT_GT(popup().height, filledHeight);
    DeleteMenu(file(), GetMenuItemCount(file()) - 1, MF_BYPOSITION);
    settle();
    EXPECT_EQ(popup().height, filledHeight);
}

// A file's name as the system gives it, UTF-8: its Chinese characters are drawn from the glyph
// stores, as the Open dialog's list draws them, never as the Latin-1 bytes of their codes.
TEST_F(MenuEditingTest, AnItemShowingANameDrawsItsHanzi) {
    const std::string name = "/\xE4\xB9\xA6\xE5\x90\x8D.gb"; // a book's name in hanzi
    AppendMenu(file(), MF_STRING, kFirstAdded, ("&1 " + name).c_str());
    clickFile();
    const platform::UiFont& font = platform::UiFont::fromResources();
    const platform::MenuGeometry geometry = platform::LayOutPopup(*platform::MenuOf(file()), font);
    ASSERT_EQ(geometry.items.size(), 4u);
    EXPECT_GE(geometry.width, font.textWidth("1 ") + platform::nameWidth(name, font))
        << "room for the name as drawn";

    const int width = platform::nameWidth(name, font), height = font.charHeight();
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(width * height), kWhite);
    platform::drawName({expected.data(), width, height, width}, 0, 0, name, kBlack,
                       {0, 0, width, height}, font);
    const RECT& item = geometry.items[3];
    const int left = item.left + geometry.textInset + font.textWidth("1 ");
    const int top = item.top + geometry.textTop;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong += backend().windowPixel(popupWindow(), left + x, top + y) !=
                     expected[static_cast<std::size_t>(y * width + x)];
    EXPECT_EQ(wrong, 0) << "pixels of the name unlike the name drawn";
}

} // namespace
