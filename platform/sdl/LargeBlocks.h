// LargeBlocks: SDL's memory functions, with blocks of a megabyte and more (the pixels of
// pictures, frames and textures) mapped on their own. A few mappings given back are kept for
// the next blocks of about their size, which then cost no page faults: memory touched for the
// first time is most of what making a texture costs the software renderer. Smaller blocks come
// from malloc.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace pb {

// Before any other SDL call: what SDL allocated before would be freed the wrong way.
void useLargeBlocksForSdl();

namespace large_blocks {
// The functions installed, for tests.
void* allocate(size_t size);
void* allocateZeroed(size_t count, size_t size);
void* reallocate(void* block, size_t size);
void release(void* block);
// Whether a block was mapped on its own.
bool mapped(const void* block);
// Keeps a mapping for the pixels of an SDL surface of width x height (4 bytes a pixel), its
// pages touched now: a thread that knows another is about to make one (the software
// renderer's texture of a picture it decoded) takes the page faults off that thread.
void stockSurface(int width, int height);
}  // namespace large_blocks

// A container's allocator from these blocks that leaves new elements unset: for pixels that
// are written whole as soon as they exist (a frame read back).
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        void* p = large_blocks::allocate(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { large_blocks::release(p); }
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

}  // namespace pb
