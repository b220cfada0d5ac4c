// FindItemsMechanics: one findable item of the find-items quest, beside its 2D polygon collider
// (its outline) and its SetItemIndex. A press, which can only come once the word list has switched
// the colliders on, shows the item's check mark, plays the success sound, switches the collider
// off so that the item counts once, counts the find on itemCounter, runs the win check on
// WinningCarrier (the same win condition) and says the item's word again (assignedWord).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class FindItemsMechanics : public pb::Component, public pb::ColliderPointerHandler {
public:
    pb::Ref<pb::Object> itemCounter;
    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::Object> checkMarkFind;
    pb::Ref<pb::Object> assignedWord;
    pb::Ref<pb::AudioSource> succAS;

    void onFirstRun() override;
    void onColliderPressed() override;
};
