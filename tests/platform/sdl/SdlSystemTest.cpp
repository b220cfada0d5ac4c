// SDL's processor features stay whole however many threads ask for them at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/sdl/SdlSystem.h"

namespace pb {
namespace {

int cpuFeatureBits() {
    return (SDL_HasSSE2() ? 1 : 0) | (SDL_HasSSE41() ? 2 : 0) | (SDL_HasAVX() ? 4 : 0) | (SDL_HasAVX2() ? 8 : 0);
}

// Each child process starts with SDL's features not yet worked out, as a program does, and
// has four threads ask at the same moment. Unsettled, about one process in twelve lost some.
TEST(SdlCpuFeatures, SettledFirstTheyStayWholeWhenThreadsAskAtOnce) {
    constexpr int kProcesses = 200;
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            settleSdlCpuFeatures();
            std::atomic<bool> go{false};
            std::vector<std::thread> askers;
            for (int t = 0; t < 4; ++t)
                askers.emplace_back([&go] {
                    while (!go) {
                    }
                    cpuFeatureBits();
                });
            go = true;
            for (auto& a : askers) a.join();
            _exit(cpuFeatureBits());
        }
        children.push_back(pid);
    }
    std::vector<int> seen;
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        seen.push_back(WEXITSTATUS(status));
    }
    const int whole = cpuFeatureBits();
    for (const int bits : seen) EXPECT_EQ(bits, whole);
}

}  // namespace
}  // namespace pb
