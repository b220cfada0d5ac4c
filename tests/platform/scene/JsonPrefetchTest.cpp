// The JSON parsing thread: what was asked for is handed over once parsed, waited for while it
// is parsed, and left to the caller when it has not started or failed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/scene/JsonPrefetch.h"

namespace pb {
namespace {

TEST(JsonPrefetch, HandsOverWaitsOrLeavesItToTheCaller) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> parses = 0;
    JsonPrefetch ahead([&](const std::filesystem::path& file) {
        ++parses;
        if (file == "slow.json") {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release; });
        }
        if (file == "bad.json") throw std::runtime_error("bad JSON");
        return JsonPrefetch::Json{{"file", file.string()}};
    });
    const auto started = [&](int n) {
        while (parses < n) std::this_thread::yield();
    };
    EXPECT_EQ(ahead.take("never.json"), std::nullopt);
    ahead.request("slow.json");
    started(1);
    ahead.request("queued.json");
    ahead.request("queued.json");
    EXPECT_TRUE(ahead.pending("slow.json"));
    EXPECT_TRUE(ahead.pending("queued.json"));
    // Still queued behind the slow one: the caller parses it, and it is not parsed here.
    EXPECT_EQ(ahead.take("queued.json"), std::nullopt);
    EXPECT_FALSE(ahead.pending("queued.json"));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    const auto slow = ahead.take("slow.json");  // waited for
    ASSERT_TRUE(slow);
    EXPECT_EQ((*slow)["file"], "slow.json");
    EXPECT_EQ(ahead.take("slow.json"), std::nullopt);  // handed over once
    ahead.request("bad.json");
    started(2);
    EXPECT_EQ(ahead.take("bad.json"), std::nullopt);  // the caller parses it and says why
    ahead.discard({*slow, JsonPrefetch::Json::array()});
    EXPECT_EQ(parses, 2);
}

// With two threads, two files are parsed at once, and each is waited for on its own.
TEST(JsonPrefetch, ParsesOnSeveralThreadsAtOnce) {
    std::mutex m;
    std::condition_variable cv;
    int parsing = 0;
    bool release = false;
    JsonPrefetch ahead(
        [&](const std::filesystem::path& file) {
            std::unique_lock lock(m);
            ++parsing;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
            return JsonPrefetch::Json{{"file", file.string()}};
        },
        2);
    ahead.request("a.json");
    ahead.request("b.json");
    {
        std::unique_lock lock(m);
        EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return parsing == 2; }));
        release = true;
    }
    cv.notify_all();
    for (const char* file : {"b.json", "a.json"}) {
        const auto doc = ahead.take(file);
        ASSERT_TRUE(doc) << file;
        EXPECT_EQ((*doc)["file"], file);
    }
}

}  // namespace
}  // namespace pb
