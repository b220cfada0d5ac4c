// Memory touched ahead: a texture-sized block allocated once it is given back lands on pages
// already touched, where a fresh block would fault on each of them; and blocks of every size
// still hold what is written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/WarmHeap.h"

namespace pb {
namespace {

constexpr size_t kMegabyte = size_t(1) << 20;

long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

TEST(WarmHeapTest, ABlockAllocatedAfterItIsGivenBackTakesPagesAlreadyTouched) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "how blocks are kept is glibc's malloc's";
#endif
    constexpr size_t kTexture = 4 * kMegabyte;  // 1280 x 800 pixels
    WarmHeap warm(6 * kTexture);
    EXPECT_EQ(warm.bytes(), 6 * kTexture);
    warm.release();
    for (int i = 0; i < 5; ++i) {
        const long before = pageFaults();
        auto* texture = static_cast<unsigned char*>(std::malloc(kTexture));
        ASSERT_NE(texture, nullptr);
        std::memset(texture, 0x5a, kTexture);
        // A fresh block faults once a page: 1024 times.
        EXPECT_LT(pageFaults() - before, 64) << "texture " << i;
        EXPECT_EQ(texture[kTexture - 1], 0x5a);
        // Not freed: the next one comes from further along the blocks.
    }
}

TEST(WarmHeapTest, NothingIsTouchedForNoBytesAndTooManyAreCut) {
    EXPECT_EQ(WarmHeap(0).bytes(), 0u);
    WarmHeap most(WarmHeap::kMost + 5 * kMegabyte);
    EXPECT_EQ(most.bytes(), WarmHeap::kMost);
}

}  // namespace
}  // namespace pb
