#include "app/DesktopFrontEnd.h"

#include <algorithm>
#include <thread>

namespace pb {

DesktopFrontEnd::DesktopFrontEnd(Engine& engine, SdlVideo& video)
    : engine_(engine), input_(engine, video) {}

bool DesktopFrontEnd::beginFrame() {
    previousStart_ = frameStart_;
    frameStart_ = std::chrono::steady_clock::now();
    return input_.pump();
}

float DesktopFrontEnd::firstFrameTime(Engine& engine) {
    const int rate = engine.display().targetFrameRate;
    return rate > 0 ? 1.0f / static_cast<float>(rate) : Clock::kHeadlessStep;
}

float DesktopFrontEnd::frameTime() {
    if (first_) {
        first_ = false;
        return firstFrameTime(engine_);
    }
    const float dt = std::chrono::duration<float>(frameStart_ - previousStart_).count();
    return std::clamp(dt, 0.0f, kLongestFrame);
}

void DesktopFrontEnd::endFrame() {
    // Present may already have waited for the vertical blank: sleep only what is left of the
    // frame's share of time, measured from its start, so the two never add up.
    const int rate = engine_.display().targetFrameRate;
    if (rate <= 0) return;
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
    std::this_thread::sleep_until(frameStart_ + period);
}

}  // namespace pb
