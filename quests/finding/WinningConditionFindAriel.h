// WinningConditionFindAriel: the win of the hidden-character quest. The character's FindAriel
// counts its one find into itemFindCount; once the count is 1 the win is reported 1.5 s later.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionFindAriel : public pb::Component {
public:
    static constexpr float kWinDelay = 1.5f;

    pb::Ref<pb::Object> winPRompt;
    int itemFindCount = 0;

    void onFirstRun() override;
    void onFrame() override;

    pb::Sequence WinPromptWithDelay();

private:
    bool winStarted_ = false;
};
