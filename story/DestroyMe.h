// DestroyMe: an object that removes itself half a second after it first runs (a cheer or a
// sparkle spawned for a moment).
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Sequence.h"

class DestroyMe : public pb::Component {
public:
    static constexpr float kLife = 0.5f;

    void onFirstRun() override;

    pb::Sequence DestroyMyself();
};
