// The clipboard's calls: text handed over in a block of GlobalAlloc, up to its NUL, onto the
// display's clipboard and primary selection; nothing set while the clipboard is closed, for
// another format, or from a handle that is no block; and every block let go. A block made
// another length keeps its bytes.
#include "platform/layer/handle_counts.h"
#include "tests/platform/core/layer_fixture.h"

#include <cstring>
#include <string>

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

// From a few bytes to blocks large enough to be asked for in huge pages and back: each length
// keeps the bytes before it and zeroes those after the old end.
TEST_F(Clipboard, ABlockMadeAnotherLengthKeepsItsBytesAndZeroesTheNewOnes) {
    HGLOBAL hMem = block("abcd", 4);
    std::string bytes = "abcd";
    for (const DWORD size : {8u, 64u, 5u, 40u << 20, 3u, 9u << 20, 7u}) {
        EXPECT_EQ(GlobalReAlloc(hMem, size, GMEM_MOVEABLE), hMem);
        bytes.resize(size, '\0');
        ASSERT_EQ(GlobalSize(hMem), size);
        EXPECT_TRUE(std::string(static_cast<const char*>(GlobalLock(hMem)), size) == bytes)
            << "at " << size << " bytes";
        // A mark at its end, which the next length keeps or cuts off.
        static_cast<char*>(GlobalLock(hMem))[size - 1] = 'z';
        GlobalUnlock(hMem);
        bytes[size - 1] = 'z';
    }
    EXPECT_EQ(GlobalFree(hMem), HGLOBAL{});
    EXPECT_EQ(GlobalReAlloc(hMem, 8, GMEM_MOVEABLE), HGLOBAL{}) << "freed";
    EXPECT_EQ(platform::CountHandles().globalBlocks, 0u);
}

} // namespace
