// FindAriel: the hidden character of the hidden-character quest, beside its 2D box collider. A
// press shows its check mark, switches the collider off, so the character is found once, and
// counts the find on the WinningConditionFindAriel of itemCounter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"

namespace pb {
class Object;
}

class FindAriel : public pb::Component, public pb::ColliderPointerHandler {
public:
    pb::Ref<pb::Object> itemCounter;
    pb::Ref<pb::Object> checkMarkFind;

    void onFirstRun() override;
    void onColliderPressed() override;
};
