#include "core/layer_context.h"
#include "core/winmemory.h"
#include "system/global_memory.h"

#include <cstring>
#include <utility>

using platform::CurrentLayer;
using platform::Layer;

namespace {

Layer* OpenedBy() {
    Layer* layer = CurrentLayer();
    return layer && layer->clipboardOpen ? layer : nullptr;
}

} // namespace

BOOL OpenClipboard(HWND) {
    Layer* layer = CurrentLayer();
    // A second open before the close fails, whoever makes it, since the window is not recorded.
    if (layer == nullptr || layer->clipboardOpen)
        return FALSE;
    layer->clipboardOpen = true;
    return TRUE;
}

// The display's clipboard is replaced whole by SetClipboardData, so there is nothing to empty
// first.
BOOL EmptyClipboard() {
    return OpenedBy() != nullptr;
}

HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem) {
    Layer* layer = OpenedBy();
    if (layer == nullptr || uFormat != CF_TEXT)
        return nullptr;
    // From here the block is out of the table, so the Global functions no longer find hMem. The
    // earlier failures leave it with the caller.
    const auto block = layer->globalBlocks.remove(hMem.value);
    if (block == nullptr)
        return nullptr;
    std::string& text = block->bytes;
    text.resize(std::strlen(text.c_str())); // the text ends at its first NUL
    layer->backend().setClipboardText(std::move(text));
    return hMem;
}

BOOL CloseClipboard() {
    Layer* layer = OpenedBy();
    if (layer == nullptr)
        return FALSE;
    layer->clipboardOpen = false;
    return TRUE;
}
