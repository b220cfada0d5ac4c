// SDL's memory functions: blocks of each size hold what is written, keep malloc's alignment,
// grow and shrink across the size that decides where they come from, refuse sizes that
// overflow, reuse the mappings given back without showing what was in them, and hand out the
// mappings stocked ahead with their pages in place.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "platform/sdl/LargeBlocks.h"

namespace pb {
namespace {

using namespace large_blocks;

constexpr size_t kMegabyte = size_t(1) << 20;

bool filledWith(const void* block, size_t n, unsigned char value) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != value) return false;
    return true;
}

TEST(LargeBlocksTest, BlocksOfEverySizeHoldWhatIsWrittenAndLargeOnesAreMappedOnTheirOwn) {
    for (size_t n : {size_t(1), size_t(100), kMegabyte - 1, kMegabyte, 4 * kMegabyte + 88}) {
        void* b = allocate(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u) << n;
        EXPECT_EQ(mapped(b), n >= kMegabyte) << n;
        std::memset(b, 0x5a, n);
        EXPECT_TRUE(filledWith(b, n, 0x5a)) << n;
        release(b);
    }
    release(nullptr);
}

TEST(LargeBlocksTest, ZeroedBlocksReadAsZerosAndOverflowingSizesAreRefused) {
    for (size_t n : {size_t(64), 3 * kMegabyte}) {
        void* b = allocateZeroed(n / 4, 4);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(filledWith(b, n, 0)) << n;
        release(b);
    }
    EXPECT_EQ(allocateZeroed(std::numeric_limits<size_t>::max() / 2, 3), nullptr);
    EXPECT_EQ(allocate(std::numeric_limits<size_t>::max() - 8), nullptr);
}

TEST(LargeBlocksTest, ReallocatingKeepsTheContentAcrossTheLargeSize) {
    auto* b = static_cast<unsigned char*>(reallocate(nullptr, 1000));
    ASSERT_NE(b, nullptr);
    std::memset(b, 7, 1000);
    b = static_cast<unsigned char*>(reallocate(b, 2 * kMegabyte));  // grows into a mapping
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(mapped(b));
    EXPECT_TRUE(filledWith(b, 1000, 7));
    std::memset(b + 1000, 9, 2 * kMegabyte - 1000);
    b = static_cast<unsigned char*>(reallocate(b, 3 * kMegabyte));  // a larger mapping
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(filledWith(b + 1000, 2 * kMegabyte - 1000, 9));
    b = static_cast<unsigned char*>(reallocate(b, 500));  // back to malloc's
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(mapped(b));
    EXPECT_TRUE(filledWith(b, 500, 7));
    b = static_cast<unsigned char*>(reallocate(b, 800));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(filledWith(b, 500, 7));
    release(b);
}

TEST(LargeBlocksTest, AMappingGivenBackIsReusedForABlockOfAboutItsSizeAndZeroedWhenAskedTo) {
    void* first = allocate(4 * kMegabyte);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5a, 4 * kMegabyte);
    release(first);
    // A little smaller still fits the kept mapping; zeroed, none of the old bytes show.
    void* again = allocateZeroed(1, 4 * kMegabyte - 300 * 1024);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(filledWith(again, 4 * kMegabyte - 300 * 1024, 0));
    // Grown past what the mapping holds, it moves to a mapping of its own, content and all.
    std::memset(again, 3, 100);
    auto* grown = static_cast<unsigned char*>(reallocate(again, 6 * kMegabyte));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(filledWith(grown, 100, 3));
    std::memset(grown, 4, 6 * kMegabyte);
    // Half the size does not take a kept mapping twice its need.
    void* half = allocate(2 * kMegabyte);
    EXPECT_NE(half, static_cast<void*>(grown));
    std::memset(half, 1, 2 * kMegabyte);
    release(half);
    release(grown);
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// A thread that decoded a picture touches the memory its texture will take; the thread that
// makes the texture then finds the pages there.
TEST(LargeBlocksTest, ASurfaceStockedOnAnotherThreadIsTakenWithItsPagesAlreadyThere) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory faults as it is written";
#endif
    constexpr int w = 1000, h = 700;
    const size_t pixels = size_t(w) * h * 4;
    std::thread([] { stockSurface(w, h); }).join();
    // What SDL asks for a surface of that size: the pixels, padded for its vector code.
    const long before = minorFaults();
    void* stocked = allocate(pixels + 64 + sizeof(void*));
    ASSERT_NE(stocked, nullptr);
    std::memset(stocked, 7, pixels);
    EXPECT_LT(minorFaults() - before, 10);
    EXPECT_TRUE(filledWith(stocked, pixels, 7));

    // Nothing stocked for that size: every page faults as it is first written.
    const long freshBefore = minorFaults();
    void* fresh = allocate(2 * pixels);
    std::memset(fresh, 7, 2 * pixels);
    EXPECT_GT(minorFaults() - freshBefore, 100);
    release(fresh);
    release(stocked);
}

TEST(LargeBlocksTest, ThreadsTakingAndGivingBackMappingsKeepTheirOwnBytes) {
    std::vector<std::thread> threads;
    std::vector<int> faults(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &faults] {
            for (int i = 0; i < 40; ++i) {
                const size_t n = (1 + (i + t) % 3) * kMegabyte + 4096 * size_t(t);
                auto* b = static_cast<unsigned char*>(allocate(n));
                if (!b) {
                    ++faults[t];
                    continue;
                }
                std::memset(b, t + 1, n);
                std::this_thread::yield();
                if (!filledWith(b, n, static_cast<unsigned char>(t + 1))) ++faults[t];
                release(b);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(faults, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace pb
