// The sound decoding thread: what was asked for is handed over once decoded, waited for while
// it is decoded, and left to the caller when it has not started; nothing is lost or kept.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/sdl/ClipDecoder.h"

namespace pb {
namespace {

Mix_Chunk* fake(size_t n) { return reinterpret_cast<Mix_Chunk*>(n); }

TEST(ClipDecoder, HandsOverWaitsOrLeavesItToTheCaller) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> decodes = 0;
    std::multiset<Mix_Chunk*> freed;
    {
        ClipDecoder decoder(
            [&](const std::string& path) -> Mix_Chunk* {
                ++decodes;
                if (path == "slow") {
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return release; });
                }
                return path == "bad" ? nullptr : fake(path.size());
            },
            [&](Mix_Chunk* c) { freed.insert(c); });
        const auto started = [&](int n) {
            while (decodes < n) std::this_thread::yield();
        };
        EXPECT_EQ(decoder.take("never asked"), std::nullopt);
        decoder.request("slow");
        started(1);
        decoder.request("queued");
        decoder.request("queued");
        EXPECT_TRUE(decoder.pending("slow"));
        EXPECT_TRUE(decoder.pending("queued"));
        EXPECT_FALSE(decoder.pending("never asked"));
        // Still queued behind "slow": the caller decodes it itself, and it is not decoded here.
        EXPECT_EQ(decoder.take("queued"), std::nullopt);
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        EXPECT_FALSE(decoder.pending("queued"));
        EXPECT_EQ(decoder.take("slow"), fake(4));       // waited for
        EXPECT_FALSE(decoder.pending("slow"));
        EXPECT_EQ(decoder.take("slow"), std::nullopt);  // handed over once
        decoder.request("bad");
        started(2);
        EXPECT_EQ(decoder.take("bad"), std::optional<Mix_Chunk*>(nullptr));
        decoder.request("kept!");
        decoder.request("");  // no file: nothing to decode
        started(3);
    }
    EXPECT_EQ(decodes, 3);
    // What was never taken is freed with the decoder.
    EXPECT_EQ(freed, (std::multiset<Mix_Chunk*>{fake(5)}));
}

}  // namespace
}  // namespace pb
