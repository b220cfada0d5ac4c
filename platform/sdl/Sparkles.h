// Sparkles: where the particles of a playing ParticleEffect are at a moment of its play. A
// pure function of the effect's settings, the time since it started and the play's number,
// so that frames (and screenshots) are the same on every run. A burst emits its particles
// within the first quarter of their lifetime; a looping effect keeps emitting, each particle
// reborn in a new direction when its life ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pb {

class ParticleEffect;

struct Sparkle {
    Vec2 offset;  // from the effect's object, in its local units
    float size;   // local units
    float alpha;  // 0..1, times the effect's colour
};

// At most this many particles are drawn per effect.
constexpr int kMaxSparkles = 500;

// The live particles `age` seconds after play number `play` started.
void sparklesAt(const ParticleEffect& effect, double age, uint64_t play, std::vector<Sparkle>& out);

// True while a burst that started `age` seconds ago still has live particles.
bool sparklesAlive(const ParticleEffect& effect, double age);

}  // namespace pb
