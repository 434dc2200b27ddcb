// An allocator that takes whole pages from the system and gives them back to it when freed, for
// the few large blocks that must not stay with the heap once let go (a book's index): the
// heap keeps what it frees for its own next use, and past its first large block it stops
// mapping them apart. Safe from any thread, as the system's mapping calls are.
#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace platform {

template <typename T> struct PageAllocator {
    using value_type = T;

    PageAllocator() = default;
    template <typename U> PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        void* pages = ::mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(pages);
    }
    void deallocate(T* pages, std::size_t count) { ::munmap(pages, count * sizeof(T)); }

    template <typename U> bool operator==(const PageAllocator<U>&) const { return true; }
};

} // namespace platform
