// ParticleEffect: a burst of small pictures that the renderer animates. This is its data and
// its on/off state only: play() starts a burst (counting plays, so the renderer can tell a
// new burst from a running one), stop() ends it, and switching the component off or hiding
// its object stops it. An effect that is not active ignores play(). With playOnEnable it
// starts whenever it becomes active.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Picture.h"

namespace pb {

class ParticleEffect : public Component {
public:
    bool playOnEnable = false;
    bool loop = false;      // keep emitting until stopped, rather than one burst per play
    int count = 20;         // particles per burst
    Color color;
    std::shared_ptr<Picture> picture;  // none: round dots
    float lifetime = 1;     // seconds each particle lives
    float spread = 1;       // how far particles fly, in the object's local units
    float size = 0.1f;      // particle size, local units

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    uint64_t plays() const { return plays_; }

    void onCreated() override { playing_ = false; }  // a copy of a playing effect starts quiet
    void onEnabled() override {
        if (playOnEnable) play();
    }
    void onDisabled() override { stop(); }

private:
    bool playing_ = false;
    uint64_t plays_ = 0;
};

}  // namespace pb
