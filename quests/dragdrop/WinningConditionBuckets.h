// WinningConditionBuckets: the win of the colour buckets. The items count their acceptances in
// numberOfItems; each acceptance checks the count 1 s later, and the check that finds it at
// recquiredForWin reports the win 2 s after that, 3 s after the last item went in. A check
// also runs when the quest first runs, so a quest that requires nothing wins 2 s after it starts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionBuckets : public pb::Component {
public:
    static constexpr float kCheckDelay = 1;
    static constexpr float kWinDelay = 2;

    pb::Ref<pb::Object> winPRompt;
    int numberOfItems = 0;
    int recquiredForWin = 0;

    void onFirstRun() override;

    void CheckIfAllBucketsAreFilledWithDelay();
    pb::Sequence CheckNumberOfBucketsCoroutine();
    void CheckNumberOfBuckets();
    pb::Sequence WinPromptWithDelay();
};
