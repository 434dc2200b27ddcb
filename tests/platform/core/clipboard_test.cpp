// The clipboard's calls: text handed over in a block of GlobalAlloc, up to its NUL, onto the
// display's clipboard and primary selection; nothing set while the clipboard is closed, for
// another format, or from a handle that is no block; and every block let go.
#include "platform/layer/handle_counts.h"
#include "tests/platform/core/layer_fixture.h"

#include <cstring>

namespace {

using layer_testing::LayerTest;

class Clipboard : public LayerTest {
  protected:
    static HGLOBAL block(const char* text, DWORD size) {
        const HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, size);
        EXPECT_EQ(GlobalSize(hMem), size);
        std::memcpy(GlobalLock(hMem), text, std::strlen(text));
        GlobalUnlock(hMem);
        return hMem;
    }
};

TEST_F(Clipboard, TakesTheTextOfABlockUpToItsNulAndTheBlockWithIt) {
    backend().setClipboardText("before");
    const HGLOBAL hMem = block("\xE4\xB8\xAD text", 64);
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_FALSE(OpenClipboard(HWND{})) << "open already";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, hMem), hMem);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(backend().clipboardText(), "\xE4\xB8\xAD text");
    EXPECT_EQ(backend().primarySelection(), "\xE4\xB8\xAD text");
    EXPECT_EQ(platform::CountHandles().globalBlocks, 0u) << "the clipboard's now, and gone";
    EXPECT_EQ(GlobalLock(hMem), nullptr);
}

TEST_F(Clipboard, SetsNothingClosedForAnotherFormatOrFromNoBlock) {
    backend().setClipboardText("before");
    const HGLOBAL hMem = block("after", 6);
    EXPECT_EQ(SetClipboardData(CF_TEXT, hMem), HGLOBAL{}) << "closed";
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(SetClipboardData(CF_TEXT + 1, hMem), HGLOBAL{});
    EXPECT_EQ(GlobalFree(hMem), HGLOBAL{});
    EXPECT_EQ(SetClipboardData(CF_TEXT, hMem), HGLOBAL{}) << "freed";
    EXPECT_EQ(GlobalFree(hMem), hMem) << "freed twice";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(backend().clipboardText(), "before");
    EXPECT_EQ(platform::CountHandles().globalBlocks, 0u);
}

} // namespace
