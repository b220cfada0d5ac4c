// The figures of --stats: how long the program takes to show its first frame, against a bare
// SDL window measured in the same run; what a steady frame costs (engine and drawing, not the
// pacing sleep); peak memory; and how many texts are rasterised per steady frame (a steady
// scene should need none). Printed one figure per line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/StartupProbe.h"

namespace pb {

class RunStats {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kSteadyAfter = 1.0;  // seconds of game time before frames count as steady

    // When the process started, as recorded by the first static initialiser of the program.
    static Clock::time_point processStart();
    static void markProcessStart();

    // The bare window's start, measured before the program's own; its time is left out of
    // the program's figure.
    void setBaseline(BareStartup b, Clock::duration spent);
    void firstPresented();
    // After each frame: game time at its end, the work it took, the renderer's text count.
    void frame(double gameTime, double workSeconds, uint64_t textRasterisations);

    std::vector<std::string> lines() const;

private:
    BareStartup baseline_;
    Clock::duration baselineSpent_{};
    bool presented_ = false;
    double startSeconds_ = 0;
    uint64_t steadyFrames_ = 0;
    double workSum_ = 0;
    double workWorst_ = 0;
    uint64_t textBeforeSteady_ = 0;
    uint64_t textNow_ = 0;
};

}  // namespace pb
