/*
 * Ties the prop's collider to its particle effect; while `burstMagic` is unset, the first run and
 * a press both do nothing.
 */
#include "story/InteractStuff.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/ParticleEffect.h"

void InteractStuff::onFirstRun() {
    if (burstMagic) burstMagic->stop();
}

void InteractStuff::onColliderPressed() {
    if (burstMagic) burstMagic->play();
}

namespace {
const auto reg =
    pb::registerComponent<InteractStuff>("InteractStuff").field("burstMagic", &InteractStuff::burstMagic);
}
