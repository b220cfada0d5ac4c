// WinningConditionFindItems: the win of the find-items quest. Every item of itemsToFind is an
// object with a 2D polygon collider; they stay switched off until the word list has been read
// out (PronounceWordsFindItemQuest sets polygonColliderTrigger, then asks for them back on).
// The items' FindItemsMechanics raise itemFindCount and ask for the check; the find that makes
// the count the number of items starts the win, reported 1.5 s later.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionFindItems : public pb::Component {
public:
    static constexpr float kWinDelay = 1.5f;

    pb::Ref<pb::Object> winPRompt;
    int itemFindCount = 0;
    std::vector<pb::Ref<pb::Object>> itemsToFind;
    bool polygonColliderTrigger = false;

    void onFirstRun() override;

    void SetPolygonColidersBackOn();
    void CheckIfAllItemsAreFound();
    pb::Sequence WinPromtpWithDelay();

private:
    void switchColliders(bool on);
};
