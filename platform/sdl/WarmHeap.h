// WarmHeap: memory that textures about to be made will take, touched ahead on a thread of its
// own. A software GL keeps each texture in memory from malloc, and memory touched for the first
// time costs a page fault every 4 kB (1.3 ms per 4 MB on the machines measured): most of the
// 14 to 17 ms the first frame's 18 MB of uploads took. While the main thread makes the window
// and its renderer (about 90 ms), a thread touches blocks of the main thread's heap of that size;
// freed just before the first frame, they are what its textures are carved from.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace pb {

class WarmHeap {
public:
    // Starts touching `bytes` (rounded up to pages); nothing for 0.
    explicit WarmHeap(size_t bytes);
    // Once the textures are made: the heap goes back to growing as it did.
    ~WarmHeap();
    WarmHeap(const WarmHeap&) = delete;
    WarmHeap& operator=(const WarmHeap&) = delete;

    // Waits for the touching to end and gives the blocks back to the heap, for the textures.
    void release();
    size_t bytes() const { return bytes_; }

    // Blocks of up to this size are kept in the heap rather than mapped on their own.
    static constexpr size_t kLargestFromHeap = size_t(32) << 20;
    // The most touched ahead.
    static constexpr size_t kMost = kLargestFromHeap * 3 / 2;

private:
    struct Block {
        void* at;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t bytes_ = 0;
    std::thread toucher_;
};

}  // namespace pb
