// WinningConditionMathThreeFour: the win of the counting quest for ages 3-4. It shows the
// examples one at a time, `Examples` [correctAnswers], as the bubbles count the right taps
// (BubbleMathMechanic.h), and 0.1 s after the check that finds more than five it reports the
// win to the story controller.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionMathThreeFour : public pb::Component {
public:
    static constexpr int kExamples = 6;
    static constexpr float kWinDelay = 0.1f;

    pb::Ref<pb::Object> winPRompt;
    int correctAnswers = 0;
    std::vector<pb::Ref<pb::Object>> Examples;

    void onFirstRun() override;

    void CheckCorrectAnswers();
    pb::Sequence WinPromtpWithDelay();
};
