#include "platform/sdl/LargeBlocks.h"

#include <SDL2/SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

namespace pb {

namespace {

constexpr size_t kLarge = size_t(1) << 20;
constexpr size_t kPage = 4096;
constexpr uint32_t kMallocMark = 0x6d616c6c, kMappedMark = 0x6d617070;

// Before each block; 16 bytes keep the block as aligned as malloc's.
struct alignas(16) Header {
    size_t size;     // asked for
    uint32_t mark;
    uint32_t pages;  // of the mapping, which a kept block may make larger than the size needs
};
static_assert(sizeof(Header) == 16);

Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }

size_t mappingBytes(const Header& h) { return size_t(h.pages) * kPage; }

// Mappings given back, kept for the next block of about their size: a kept one has its pages
// already, a fresh one costs a fault and the kernel's zeroing for each. Pictures, textures and
// frames come and go in a few sizes, so a few are enough.
class KeptMappings {
public:
    // A kept mapping of at least `bytes` and not much more, or null.
    Header* take(size_t bytes) {
        std::lock_guard lock(mutex_);
        size_t best = count_;
        for (size_t i = 0; i < count_; ++i) {
            const size_t have = mappingBytes(*kept_[i]);
            if (have >= bytes && have - bytes <= bytes / 4 && (best == count_ || have < mappingBytes(*kept_[best])))
                best = i;
        }
        if (best == count_) return nullptr;
        Header* h = kept_[best];
        bytes_ -= mappingBytes(*h);
        std::copy(kept_.begin() + best + 1, kept_.begin() + count_, kept_.begin() + best);
        --count_;
        return h;
    }
    // Keeps the mapping, giving back the oldest ones that no longer fit.
    void keep(Header* h) {
        std::array<Header*, kCount + 1> out{};
        size_t outCount = 0;
        {
            std::lock_guard lock(mutex_);
            if (mappingBytes(*h) > kBytes) {
                out[outCount++] = h;
            } else {
                while (count_ == kCount || bytes_ + mappingBytes(*h) > kBytes) {
                    out[outCount++] = kept_[0];
                    bytes_ -= mappingBytes(*kept_[0]);
                    std::copy(kept_.begin() + 1, kept_.begin() + count_, kept_.begin());
                    --count_;
                }
                kept_[count_++] = h;
                bytes_ += mappingBytes(*h);
            }
        }
        for (size_t i = 0; i < outCount; ++i) munmap(out[i], mappingBytes(*out[i]));
    }

private:
    static constexpr size_t kCount = 24, kBytes = size_t(48) << 20;
    std::mutex mutex_;
    std::array<Header*, kCount> kept_{};
    size_t count_ = 0;
    size_t bytes_ = 0;
};

KeptMappings& kept() {
    // Never destroyed: SDL may free blocks while the process ends.
    static auto* k = new KeptMappings;
    return *k;
}

// Ordinary pages, not huge ones: on a virtual machine that hands free memory back to its
// host, a huge page the host has to find again took 5 ms (its 512 pages of 4 kB: 0.9 ms),
// which made a headless story's read 13 ms longer.
Header* freshMapping(size_t total) {
    void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* h = static_cast<Header*>(p);
    h->pages = uint32_t(total / kPage);
    return h;
}

// The whole pages a block of `size` bytes maps, its header included.
size_t mappingFor(size_t size) { return (size + sizeof(Header) + kPage - 1) / kPage * kPage; }

// `zeroed`: a fresh mapping reads as zeros, a kept one must be cleared.
void* mapBlock(size_t size, bool zeroed) {
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header) - kPage) return nullptr;
    const size_t total = mappingFor(size);
    if (total / kPage > std::numeric_limits<uint32_t>::max()) return nullptr;
    Header* h = kept().take(total);
    if (h && zeroed) std::memset(h + 1, 0, size);
    if (!h) h = freshMapping(total);
    if (!h) return nullptr;
    h->size = size;
    h->mark = kMappedMark;
    return h + 1;
}

}  // namespace

namespace large_blocks {

void* allocate(size_t size) {
    if (size >= kLarge) return mapBlock(size, false);
    auto* h = static_cast<Header*>(std::malloc(size + sizeof(Header)));
    if (!h) return nullptr;
    *h = {size, kMallocMark, 0};
    return h + 1;
}

void* allocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return nullptr;
    const size_t n = count * size;
    if (n >= kLarge) return mapBlock(n, true);
    auto* h = static_cast<Header*>(std::calloc(1, n + sizeof(Header)));
    if (!h) return nullptr;
    *h = {n, kMallocMark, 0};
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
        kept().keep(h);
    else
        std::free(h);
}

bool mapped(const void* block) { return block && headerOf(const_cast<void*>(block))->mark == kMappedMark; }

void stockSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // SDL pads a surface's pixels for its vector code: at most its alignment twice and a pointer.
    const size_t padding = 2 * SDL_SIMDGetAlignment() + sizeof(void*);
    const size_t size = size_t(width) * size_t(height) * 4 + padding;
    if (size < kLarge || size > std::numeric_limits<size_t>::max() / 2) return;
    const size_t total = mappingFor(size);
    Header* h = freshMapping(total);
    if (!h) return;
    auto* bytes = reinterpret_cast<volatile unsigned char*>(h);
    for (size_t at = kPage; at < total; at += kPage) bytes[at] = 0;
    h->size = size;
    h->mark = kMappedMark;
    kept().keep(h);
}

}  // namespace large_blocks

void useLargeBlocksForSdl() {
    SDL_SetMemoryFunctions(&large_blocks::allocate, &large_blocks::allocateZeroed, &large_blocks::reallocate,
                           &large_blocks::release);
}

}  // namespace pb
