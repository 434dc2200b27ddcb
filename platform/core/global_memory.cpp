#include "system/global_memory.h"

#include "core/layer_context.h"
#include "core/winmemory.h"

#include <memory>

using platform::CurrentLayer;
using platform::GlobalBlock;
using platform::Layer;

namespace {

GlobalBlock* BlockOf(HGLOBAL hMem) {
    Layer* layer = CurrentLayer();
    return layer ? layer->globalBlocks.find(hMem.value) : nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, DWORD dwBytes) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    auto block = std::make_unique<GlobalBlock>();
    block->bytes.resize(dwBytes);
    return HGLOBAL(layer->globalBlocks.add(std::move(block)));
}

void* GlobalLock(HGLOBAL hMem) {
    GlobalBlock* block = BlockOf(hMem);
    return block ? block->bytes.data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    return BlockOf(hMem) != nullptr;
}

DWORD GlobalSize(HGLOBAL hMem) {
    const GlobalBlock* block = BlockOf(hMem);
    return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || layer->globalBlocks.remove(hMem.value) == nullptr)
        return hMem;
    return nullptr;
}
