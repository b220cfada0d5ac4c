// SDL's memory functions: blocks of each size hold what is written, keep malloc's alignment,
// grow and shrink across the size that decides where they come from, and refuse sizes that
// overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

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

}  // namespace
}  // namespace pb
