/*
 * Checks the program's menu, accelerator and dialog resources against tables written out by hand,
 * and checks that the template parsers turn down malformed text. The loading tests fetch a
 * template by name from kProgramInstance, assert that it was found, and compare it field by field
 * in order, with helpers for popups and dialogs. The refusal test passes strings straight to the
 * parsers, with no resource involved. The tests share no state, so their order does not matter.
 */
#include "platform/resources/resources.h"
#include "platform/resources/templates.h"
#include "shell/resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::DialogItemTemplate;

// A popup of the bar: its title, its flags, and its items in order.
void ExpectPopup(const platform::MenuItemTemplate& popup, const char* title,
                 const std::vector<platform::MenuItemTemplate>& expected) {
    EXPECT_EQ(popup.text, title);
    // 0x10 is MF_POPUP alone. A popup that closed the bar would carry the end flag 0x80 too,
    // making 0x90; File and Edit both have something after them.
    EXPECT_EQ(popup.flags, 0x10) << title;
    // This has to come before the loop, which indexes popup.items by the length of expected. A
    // failed ASSERT leaves just this helper, so the calling test still goes on to its next popup.
    ASSERT_EQ(popup.items.size(), expected.size()) << title;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popup.items[i].flags, expected[i].flags) << title << " " << i;
        EXPECT_EQ(popup.items[i].id, expected[i].id) << title << " " << i;
        EXPECT_EQ(popup.items[i].text, expected[i].text) << title << " " << i;
    }
}

TEST(Templates, TheClassMenuHasFileThenEditThenAboutAtTheRight) {
    const auto bar = platform::LoadMenuTemplate(kProgramInstance, "MENUDEF");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->size(), 3u);
    // Read As below Close; the state of all three is set as the popup opens.
    ExpectPopup((*bar)[0], "File",
                {
                    {0x00, IDM_OPEN, "Open", {}},
                    {0x00, IDM_CLOSE, "Close", {}},
                    {0x80, IDM_READAS, "Read &As...", {}},
                });
    // Bit 0x01 greys an item and 0x80 marks the last one of its menu, so Reload's 0x81 is both.
    // The row with no flags, no id and no text is the separator.
    ExpectPopup((*bar)[1], "Edit",
                {
                    {0x01, IDM_COPY, "Copy\tCtrl+C", {}},
                    {0x01, IDM_FIND, "Find...\tCtrl+F", {}},
                    {0x01, IDM_FINDNEXT, "Find Next\tF3", {}},
                    {0x01, IDM_FINDPREV, "Find Previous\tShift+F3", {}},
                    {0x01, IDM_GOTO, "Go To...\tCtrl+G", {}},
                    {0x01, IDM_CHAPTERS, "Chapters...\tCtrl+T", {}},
                    {0x00, 0, "", {}},
                    {0x81, IDM_RELOAD, "&Reload\tF5", {}},
                });
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written as one, \x08About would read A and b as part of the number.
    EXPECT_EQ((*bar)[2].text, "\x08"
                              "About");
    EXPECT_EQ((*bar)[2].id, IDM_ABOUT);
    // About is a plain item of the bar, not a popup, and its 0x80 is what ends the bar.
    EXPECT_EQ((*bar)[2].flags, 0x80);
}

TEST(Templates, TheMainWindowsAcceleratorsAreTheEditKeys) {
    const auto table = platform::LoadAcceleratorTemplate(kProgramInstance, "TAVU");
    ASSERT_TRUE(table);
    struct Key {
        WORD flags, key, id;
    };
    // The flags add up from FVIRTKEY 0x01, FSHIFT 0x04 and FCONTROL 0x08: 0x09 is Ctrl, 0x05
    // Shift, 0x0D Ctrl+Shift. Keys 0x72 and 0x74 are F3 and F5, as the Edit menu's texts say.
    // VK_OEM_PLUS stands twice because an entry matches one exact shift state, and on many
    // keyboards a plus needs Shift.
    const Key expected[] = {
        {0x09, 'C', IDM_COPY},
        {0x09, 'F', IDM_FIND},
        {0x01, 0x72, IDM_FINDNEXT},
        {0x05, 0x72, IDM_FINDPREV},
        {0x09, 'G', IDM_GOTO},
        {0x01, 0x74, IDM_RELOAD},
        {0x09, 'T', IDM_CHAPTERS},
        {0x09, VK_NEXT, IDM_NEXTCHAPTER},
        {0x09, VK_PRIOR, IDM_PREVCHAPTER},
        {0x09, VK_OEM_PLUS, IDM_LARGER},
        {0x0D, VK_OEM_PLUS, IDM_LARGER},
        {0x09, VK_ADD, IDM_LARGER},
        {0x09, VK_OEM_MINUS, IDM_SMALLER},
        {0x09, VK_SUBTRACT, IDM_SMALLER},
        {0x09, '0', IDM_FIRSTSCALE},
        {0x01, VK_F11, IDM_FULLSCREEN},
    };
    ASSERT_EQ(table->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*table)[i].flags, expected[i].flags) << i;
        EXPECT_EQ((*table)[i].key, expected[i].key) << i;
        EXPECT_EQ((*table)[i].id, expected[i].id) << i;
    }
}

// Uses EXPECT throughout, so one run shows all the fields of a control that differ. The id labels
// the messages; controls with id -1 share that label.
void ExpectItem(const DialogItemTemplate& item, const DialogItemTemplate& expected) {
    EXPECT_EQ(item.className, expected.className) << expected.id;
    EXPECT_EQ(item.id, expected.id);
    EXPECT_EQ(item.text, expected.text) << expected.id;
    EXPECT_EQ(item.x, expected.x) << expected.id;
    EXPECT_EQ(item.y, expected.y) << expected.id;
    EXPECT_EQ(item.cx, expected.cx) << expected.id;
    EXPECT_EQ(item.cy, expected.cy) << expected.id;
    EXPECT_EQ(item.style, expected.style) << expected.id;
}

// The dialog of that name: its style, its place and size, and its controls in template order.
void ExpectDialog(const char* name, DWORD style, const std::vector<int>& place,
                  const std::vector<DialogItemTemplate>& expected) {
    const auto dialog = platform::LoadDialogTemplate(kProgramInstance, name);
    ASSERT_TRUE(dialog) << name;
    EXPECT_EQ(dialog->style, style) << name;
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces. Comparing one vector also prints all four numbers when one is wrong.
    EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}), place) << name;
    ASSERT_EQ(dialog->items.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ExpectItem(dialog->items[i], expected[i]);
}

TEST(Templates, TheOpenDialogHasItsSevenControlsInTabOrder) {
    // Order matters beyond the look: the mnemonic of a STATIC moves the focus to the control after
    // it that can take it, so "File &Name:" has to stand right before the edit field. In the
    // styles, 0x00010000 is the tab stop; the labels lack it.
    ExpectDialog("open", 0x80800000u, {18, 15, 148, 116},
                 {
                     {"STATIC", -1, "File &Name:", 2, 4, 76, 10, 0x50020000},
                     {"EDIT", IDD_FNAME, "", 2, 18, 100, 12, 0x50810080},
                     {"STATIC", -1, "&Directory:", 2, 40, 38, 10, 0x50020000},
                     {"STATIC", IDD_FPATH, "", 44, 40, 98, 12, 0x50020000},
                     {"LISTBOX", IDD_FLIST, "", 2, 54, 70, 58, 0x50A10001},
                     {"BUTTON", IDOK, "&Open", 88, 62, 50, 14, 0x50030001},
                     {"BUTTON", IDCANCEL, "Cancel", 88, 86, 50, 14, 0x50030000},
                 });
}

// The list first of the tab stops, so that it has the keys as the dialog opens; Enter is OK.
TEST(Templates, TheReadAsDialogHasTheListOfReadingsThenOkAndCancel) {
    // OK's style ends in 1, the default push button, and Cancel's in 0; that digit is what gives
    // Enter to OK.
    ExpectDialog("readas", 0x80800000u, {18, 15, 166, 90},
                 {
                     {"STATIC", -1, "&Read the file as:", 2, 4, 100, 10, 0x50020000},
                     {"LISTBOX", IDD_READINGS, "", 2, 16, 108, 70, 0x50A10001},
                     {"BUTTON", IDOK, "OK", 114, 16, 48, 14, 0x50030001},
                     {"BUTTON", IDCANCEL, "Cancel", 114, 36, 48, 14, 0x50030000},
                 });
}

TEST(Templates, TheStartupBoxHasContinueThePictureAndTheIcon) {
    // A popup with a dialog frame, no caption.
    ExpectDialog("INITMSGBOX", 0x80400000u, {61, 52, 144, 70},
                 {
                     {"BUTTON", IDD_CONTINUE, "Continue", 104, 47, 35, 14, 0x50010001},
                     {"STATIC", IDD_PICTURE, "", 5, 6, 93, 64, 0x5000000A},
                     {"STATIC", -1, "tavu", 113, 13, 16, 16, 0x50000003},
                 });
}

TEST(Templates, MalformedTextIsRefused) {
    // An item flagged 0x80 closes its menu, and the text has to end with the menus closed. In the
    // third case 0x90 makes File the last popup of the bar, but its own list is still open after
    // Open.
    const char* menus[] = {
        "",                                           // no items at all
        "ITEM 0x00 1 \"Open\"",                       // the bar never ends
        "POPUP 0x90 \"File\"\nITEM 0x00 1 \"Open\"",  // the popup never ends
        "ITEM 0x80 1 \"Open",                         // unterminated string
        "ITEM 0x80 70000 \"Open\"",                   // id out of range
        "ITEM 0x80 1 \"Open\"\nITEM 0x80 2 \"More\"", // items after the end
        "POPUP 0x00 \"File\"",                        // a popup without MF_POPUP
        "ITEM 0x80 1 \"\\xZZ\"",                      // a bad escape
    };
    for (const char* text : menus)
        EXPECT_FALSE(platform::ParseMenuTemplate(text)) << text;
    // Missing numbers, numbers too large and an unknown first word. 0x180000000 needs 33 bits; cut
    // to 32 it would become 0x80000000, the valid style of the cases above it, so it has to be
    // refused and not truncated.
    const char* dialogs[] = {
        "",
        "DIALOG 1 2 3 \"\"",
        "DIALOG 1 2 3 4 0x80000000 \"\"\nCONTROL BUTTON 1 \"OK\" 1 2 3 0x1",
        "DIALOG 1 2 3 4 0x80000000 \"\"\nCONTROL BUTTON 1 \"OK\" 1 2 3 99999 0x1",
        "DIALOG 1 2 3 4 0x180000000 \"\"",
        "WINDOW 1 2 3 4 0 \"\"",
    };
    for (const char* text : dialogs)
        EXPECT_FALSE(platform::ParseDialogTemplate(text)) << text;
    const char* accelerators[] = {
        "",                      // no keys at all
        "KEY 0x09 0x43",         // no command
        "KEY 0x40 0x43 10",      // a flag Windows has not
        "KEY 0x01 0x100 10",     // no such virtual key
        "KEY 0x01 0 10",         // nor this
        "KEY 0x01 0x43 70000",   // id out of range
        "KEY 0x01 0x43 10 more", // something after it
        "ACCEL 0x01 0x43 10",    // not a key line
    };
    for (const char* text : accelerators)
        EXPECT_FALSE(platform::ParseAcceleratorTemplate(text)) << text;
    // The one text here that must parse: a comment after the fields and a line that is all comment
    // are both skipped, unlike the stray word refused above.
    EXPECT_TRUE(platform::ParseAcceleratorTemplate("KEY 0x01 0x72 12 # F3\n# the end\n"));
}

} // namespace
