// SetItemIndex: beside FindItemsMechanics on a findable item, the position of the item's word in
// the list (currentIndex, from 1). A press on the item tells the word list which entry to fade
// (PronounceWordsFindItemQuest on wordListCarrier: itemIndex, then its CheckingIndex).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"

namespace pb {
class Object;
}

class SetItemIndex : public pb::Component, public pb::ColliderPointerHandler {
public:
    int currentIndex = 0;
    pb::Ref<pb::Object> wordListCarrier;

    void onColliderPressed() override;
};
