// What the frame loop needs from the place it runs in: a window (input, measured frame time,
// pacing) or nothing at all (headless: the fixed step, no sleeping). The loop itself is
// FrameLoop.h.
#pragma once

#include "platform/time/Clock.h"

namespace pb {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Takes the input that arrived since the last frame; false when the run should end
    // (window closed).
    virtual bool beginFrame() = 0;
    // The length of the coming frame, in seconds.
    virtual float frameTime() = 0;
    // After the frame is presented: waits for the next one if it is early.
    virtual void endFrame() = 0;
    virtual bool windowed() const = 0;
};

class HeadlessFrontEnd : public FrontEnd {
public:
    bool beginFrame() override { return true; }
    float frameTime() override { return Clock::kHeadlessStep; }
    void endFrame() override {}
    bool windowed() const override { return false; }
};

}  // namespace pb
