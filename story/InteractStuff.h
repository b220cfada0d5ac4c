// InteractStuff: a page prop that sparkles when tapped. The sparkle is quiet until the first
// press on the prop's 2D collider; every press starts it again from the beginning.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"

namespace pb {
class ParticleEffect;
}

class InteractStuff : public pb::Component, public pb::ColliderPointerHandler {
public:
    pb::Ref<pb::ParticleEffect> burstMagic;

    void onFirstRun() override;
    void onColliderPressed() override;
};
