/*
 * Adds up frame lengths into a running time and a frame count, and offers the clock to components
 * as a world service.
 */
#include "platform/time/Clock.h"

#include "platform/core/World.h"

namespace pb {

Clock::Clock(World* world) {
    if (world) world->provide<Clock>(this);
}

void Clock::beginFrame(float dt) {
    dt_ = dt;
    time_ += dt;
    ++frame_;
}

float deltaTime(const Component& c) {
    World* w = c.object().world();
    Clock* clock = w ? w->service<Clock>() : nullptr;
    return clock ? clock->deltaTime() : 0.0f;
}

}  // namespace pb
