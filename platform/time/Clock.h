// The frame clock. Headless runs advance by a fixed step so that tests are exact; the
// desktop loop passes the measured frame time. Nothing else reads the wall clock.
#pragma once

#include <cstdint>

namespace pb {

class World;
class Component;

class Clock {
public:
    static constexpr float kHeadlessStep = 1.0f / 30.0f;

    explicit Clock(World* world = nullptr);

    // Starts a new frame that lasts `dt` seconds.
    void beginFrame(float dt);
    float deltaTime() const { return dt_; }
    double time() const { return time_; }
    uint64_t frame() const { return frame_; }

private:
    float dt_ = 0;
    double time_ = 0;
    uint64_t frame_ = 0;
};

// The frame time seen by a component (0 in a world without a clock).
float deltaTime(const Component& c);

}  // namespace pb
