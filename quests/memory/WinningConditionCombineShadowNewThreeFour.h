// WinningConditionCombineShadowNewThreeFour: the win of the combine-shadow quest for ages 3-4,
// in which four pictures go onto the pictures with as many things. When the quest first runs it
// writes the instruction in the current language into whatToDoTxt (any other language keeps the
// label's text); the quest is won as soon as slots 1 to 4 hold their figures.
#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "quests/memory/CombineShadowNewWin.h"

namespace pb {
class TextLabel;
}

class WinningConditionCombineShadowNewThreeFour : public CombineShadowNewWin {
public:
    static constexpr int kSlots = 4;

    pb::Ref<pb::TextLabel> whatToDoTxt;

    // The instruction for a language number (1 English ... 5 Hungarian); empty for any other.
    static std::string_view instruction(int language);

    void onFirstRun() override;
    void CheckIfShadowsArePlacedCorrectly() { checkSlots(kSlots); }
};
