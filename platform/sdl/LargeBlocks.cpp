#include "platform/sdl/LargeBlocks.h"

#include <SDL2/SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace pb {

namespace {

constexpr size_t kLarge = size_t(1) << 20;
constexpr uint64_t kMallocMark = 0x6d616c6c6f63ULL, kMappedMark = 0x6d6170706564ULL;

// Before each block; 16 bytes keep the block as aligned as malloc's.
struct alignas(16) Header {
    size_t size;  // asked for
    uint64_t mark;
};
static_assert(sizeof(Header) == 16);

Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }

void* mapBlock(size_t size) {
    constexpr size_t kHugePage = size_t(2) << 20, kPage = 4096;
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header) - kHugePage - kPage) return nullptr;
    const size_t total = (size + sizeof(Header) + kPage - 1) / kPage * kPage;
    // Huge pages lie on their own boundaries: the block starts on one, and the part past the
    // last whole huge page is ordinary pages.
    auto* p = static_cast<char*>(mmap(nullptr, total + kHugePage, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (p == MAP_FAILED) return nullptr;
    char* start = p + (kHugePage - reinterpret_cast<uintptr_t>(p) % kHugePage) % kHugePage;
    if (start > p) munmap(p, size_t(start - p));
    if (char* end = start + total; end < p + total + kHugePage) munmap(end, size_t(p + total + kHugePage - end));
    madvise(start, total, MADV_HUGEPAGE);  // only advice: without huge pages it is plain memory
    auto* h = reinterpret_cast<Header*>(start);
    *h = {size, kMappedMark};
    return h + 1;
}

}  // namespace

namespace large_blocks {

void* allocate(size_t size) {
    if (size >= kLarge) return mapBlock(size);
    auto* h = static_cast<Header*>(std::malloc(size + sizeof(Header)));
    if (!h) return nullptr;
    *h = {size, kMallocMark};
    return h + 1;
}

void* allocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return nullptr;
    const size_t n = count * size;
    if (n >= kLarge) return mapBlock(n);  // a fresh mapping reads as zeros
    auto* h = static_cast<Header*>(std::calloc(1, n + sizeof(Header)));
    if (!h) return nullptr;
    *h = {n, kMallocMark};
    return h + 1;
}

void* reallocate(void* block, size_t size) {
    if (!block) return allocate(size);
    Header* h = headerOf(block);
    if (h->mark == kMallocMark && size < kLarge) {
        auto* moved = static_cast<Header*>(std::realloc(h, size + sizeof(Header)));
        if (!moved) return nullptr;
        moved->size = size;
        return moved + 1;
    }
    void* fresh = allocate(size);
    if (!fresh) return nullptr;
    std::memcpy(fresh, block, std::min(size, h->size));
    release(block);
    return fresh;
}

void release(void* block) {
    if (!block) return;
    Header* h = headerOf(block);
    if (h->mark == kMappedMark)
        munmap(h, h->size + sizeof(Header));
    else
        std::free(h);
}

bool mapped(const void* block) { return block && headerOf(const_cast<void*>(block))->mark == kMappedMark; }

}  // namespace large_blocks

void useLargeBlocksForSdl() {
    SDL_SetMemoryFunctions(&large_blocks::allocate, &large_blocks::allocateZeroed, &large_blocks::reallocate,
                           &large_blocks::release);
}

}  // namespace pb
