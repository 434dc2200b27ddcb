/*
 * Finds a resource by a linear search of the built-in table and hands out its position as the
 * handle, so the later calls reach the bytes and size by index alone. Nothing is copied or freed.
 * A null handle from a failed search yields null or 0 at each later step, so callers can chain the
 * calls and test the last result.
 */
#include "resources/resources.h"

#include "resources/resource_table.h"

#include <strings.h>

namespace {

// Resource handles of both kinds are the table index plus one; anything else is refused.
const platform::ResourceEntry* entryOf(WORD handle) {
    if (handle == 0 || handle > platform::kResourceTableSize)
        return nullptr;
    return &platform::kResourceTable[handle - 1];
}

} // namespace

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType) {
    if (hInstance != kProgramInstance || lpName == nullptr || lpType == nullptr)
        return nullptr;
    // With duplicate entries the first in the table wins.
    for (std::size_t i = 0; i < platform::kResourceTableSize; ++i) {
        const auto& entry = platform::kResourceTable[i];
        if (strcasecmp(entry.type, lpType) == 0 && strcasecmp(entry.name, lpName) == 0)
            return HRSRC(static_cast<WORD>(i + 1));
    }
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo) {
    if (hInstance != kProgramInstance || entryOf(hResInfo.value) == nullptr)
        return nullptr;
    return HGLOBAL(hResInfo.value);
}

const void* LockResource(HGLOBAL hResData) {
    const auto* entry = entryOf(hResData.value);
    return entry ? entry->bytes : nullptr;
}

DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo) {
    const auto* entry = entryOf(hResInfo.value);
    return hInstance == kProgramInstance && entry ? static_cast<DWORD>(entry->size) : 0;
}
