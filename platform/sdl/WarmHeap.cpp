#include "platform/sdl/WarmHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pb {

namespace {

// Each block well under the heap's largest, so that none is mapped on its own.
constexpr size_t kBlock = size_t(8) << 20;
constexpr size_t kGrowAhead = size_t(64) << 20;
constexpr size_t kDefaultTopPad = size_t(128) << 10;

}  // namespace

WarmHeap::WarmHeap(size_t bytes) {
    // More would be handed back to the kernel as soon as it is freed.
    bytes = std::min(bytes, kMost);
    if (bytes == 0) return;
#if defined(__GLIBC__)
    // glibc maps blocks over 128 kB on their own until it has freed a large one, then raises
    // that threshold with the block's size, up to 32 MB, and keeps twice that free at the top
    // of the heap. Set to where it settles from the start: a texture's storage is then carved
    // from the heap (from these blocks), and the blocks are not handed back when freed.
    mallopt(M_MMAP_THRESHOLD, int(kLargestFromHeap));
    mallopt(M_TRIM_THRESHOLD, int(2 * kLargestFromHeap));
    // Growing the heap waits for the page faults in it: until this ends, it grows far ahead,
    // so that the main thread's small allocations while the blocks are touched need not grow
    // it (they took 10 ms longer), and the blocks are not trimmed away once freed.
    mallopt(M_TOP_PAD, int(kGrowAhead));
#endif
    for (size_t left = bytes; left > 0;) {
        const size_t n = std::min(left, kBlock);
        void* at = std::malloc(n);
        if (!at) break;
        blocks_.push_back({at, n});
        bytes_ += n;
        left -= n;
    }
    // The blocks stay as they are until release() has joined it.
    toucher_ = std::thread([this] {
        const size_t page = size_t(std::max(4096L, sysconf(_SC_PAGESIZE)));
        for (const Block& b : blocks_)
            for (size_t at = 0; at < b.size; at += page) static_cast<volatile char*>(b.at)[at] = 0;
    });
}

WarmHeap::~WarmHeap() {
    release();
#if defined(__GLIBC__)
    if (bytes_ > 0) mallopt(M_TOP_PAD, int(kDefaultTopPad));
#endif
}

void WarmHeap::release() {
    if (toucher_.joinable()) toucher_.join();
    for (const Block& b : blocks_) std::free(b.at);
    blocks_.clear();
}

}  // namespace pb
