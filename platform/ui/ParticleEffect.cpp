/*
 * Starts bursts by changing two values, the playing flag and the play count, which the renderer
 * reads.
 */
#include "platform/ui/ParticleEffect.h"

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerComponent<ParticleEffect>("ParticleEffect")
                     .field("playOnEnable", &ParticleEffect::playOnEnable)
                     .field("loop", &ParticleEffect::loop)
                     .field("count", &ParticleEffect::count)
                     .field("color", &ParticleEffect::color)
                     .field("picture", &ParticleEffect::picture)
                     .field("lifetime", &ParticleEffect::lifetime)
                     .field("spread", &ParticleEffect::spread)
                     .field("size", &ParticleEffect::size);
}  // namespace

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    // Counted even while a burst is running: a second play() leaves isPlaying() true, so only
    // plays() shows the restart.
    ++plays_;
}

}  // namespace pb
