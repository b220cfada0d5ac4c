// The window's side of the frame loop: SDL input every frame, the measured frame time (at
// most 0.1 s, so a stall does not make the game jump) and pacing to the display's target frame
// rate. Keeping the screen awake when the game asks is SdlVideo's: it follows the Display as
// it draws.
#pragma once

#include <chrono>

#include "app/FrontEnd.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"

namespace pb {

class DesktopFrontEnd : public FrontEnd {
public:
    static constexpr float kLongestFrame = 0.1f;

    DesktopFrontEnd(Engine& engine, SdlVideo& video);
    // The first frame has nothing to measure: one frame at the target rate.
    static float firstFrameTime(Engine& engine);

    bool beginFrame() override;
    float frameTime() override;
    void endFrame() override;
    bool windowed() const override { return true; }

private:
    using Time = std::chrono::steady_clock::time_point;

    Engine& engine_;
    SdlInput input_;
    Time frameStart_{};
    Time previousStart_{};
    bool first_ = true;
};

}  // namespace pb
