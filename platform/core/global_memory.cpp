#include "system/global_memory.h"

#include "core/layer_context.h"
#include "core/winmemory.h"

#include <cstdint>
#include <memory>
#include <new>
#include <sys/mman.h>

using platform::CurrentLayer;
using platform::GlobalBlock;
using platform::Layer;

namespace {

GlobalBlock* BlockOf(HGLOBAL hMem) {
    Layer* layer = CurrentLayer();
    return layer ? layer->globalBlocks.find(hMem.value) : nullptr;
}

// The block's bytes made `size` long. A large block (the text of a large copy) is asked of the
// system in huge pages where it has them, so that its first touch takes a fault every 2 MiB
// rather than every 4 KiB: most of the time a fresh block of a hundred megabytes costs.
void Resize(std::string& bytes, std::size_t size) {
    constexpr std::size_t kHugePage = 2 << 20;
    if (size > bytes.capacity() && size >= 4 * kHugePage) {
        bytes.reserve(size);
        const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
        const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
        if (end > first)
            ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
    bytes.resize(size);
}

} // namespace

HGLOBAL GlobalAlloc(UINT, DWORD dwBytes) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    try {
        auto block = std::make_unique<GlobalBlock>();
        Resize(block->bytes, dwBytes);
        return HGLOBAL(layer->globalBlocks.add(std::move(block)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT) {
    GlobalBlock* block = BlockOf(hMem);
    if (block == nullptr)
        return nullptr;
    try {
        Resize(block->bytes, dwBytes);
        // More than an eighth of it spare: given back, at the cost of one copy.
        if (block->bytes.capacity() - dwBytes > dwBytes / 8)
            block->bytes.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return hMem;
}

// No lock is counted: the pointer leads straight into the block and lasts until the block is freed
// or given to the clipboard.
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

// Null means success; a handle already freed comes back unchanged.
HGLOBAL GlobalFree(HGLOBAL hMem) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || layer->globalBlocks.remove(hMem.value) == nullptr)
        return hMem;
    return nullptr;
}
