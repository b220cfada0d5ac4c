// The figures that one measured run of the book prints for --stats: how long after its
// process started (as the kernel records it, so loading the program counts) the first frame's
// present returned, and when each start-up step ended; what a steady frame costs (input, engine
// and drawing, not present or the pacing sleep); the longest frame after the first and those
// over 16 ms, each with what it did and where its time went, and the longest time between two
// frames (a stall shows there whatever causes it); peak memory; and how many texts are
// rasterised per steady frame (a steady scene should need none). Printed one figure per line.
// StatsRuns.h runs the book and the bare window in turn and sums these up.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SdlVideo.h"

namespace pb {

class RunStats {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kSteadyAfter = 1.0;  // seconds of game time before frames count as steady
    static constexpr double kFrameBudget = 0.016;  // main-thread work a frame may take

    RunStats();

    // At the return of the first present, before anything that follows it (opening sound).
    void firstPresented();
    bool presented() const { return presented_; }
    // Seconds from the process's start to the first present.
    double startSeconds() const { return startSeconds_; }
    // After each frame: game time at its end, the work it took (the engine's part of it), the
    // renderer's figures since the start, and what the frame did (asked only of a frame over
    // budget, which is described with where its time went).
    void frame(double gameTime, double workSeconds, double engineSeconds, const RenderStats& render,
               const std::function<std::string()>& what = {});

    std::vector<std::string> lines() const;

private:
    double processStart_ = -1;  // boot-clock seconds
    bool presented_ = false;
    double startSeconds_ = 0;
    uint64_t frames_ = 0;
    double worst_ = 0;  // the longest frame after the first
    double worstAt_ = 0;
    Clock::time_point lastEnd_{};
    double longestGap_ = 0;  // between the ends of two frames, the first excluded
    double longestGapAt_ = 0;
    struct Long {
        double seconds;
        double at;
        std::string what;
    };
    std::vector<Long> overBudget_;  // frames after the first whose work took longer than kFrameBudget
    uint64_t steadyFrames_ = 0;
    double workSum_ = 0;
    double workWorst_ = 0;
    uint64_t textBeforeSteady_ = 0;
    uint64_t textNow_ = 0;
    RenderStats previous_;
    int heldInARow_ = 0;
    struct Hold {
        int frames;
        double at;
        std::string what;
    };
    std::vector<Hold> holds_;  // runs of frames held back in a row
};

}  // namespace pb
