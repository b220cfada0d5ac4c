// WinningConditionNumbers: the win of the numbers quest. It shows one of its six examples at a
// time, `examples` [correctlyAnswered], one second after the quest starts and after every right
// answer (NumbersMechanics.h), and 0.1 s after the check that finds all six answered it reports
// the win to the story controller.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionNumbers : public pb::Component {
public:
    static constexpr int kExamples = 6;
    static constexpr float kCheckDelay = 1;
    static constexpr float kWinDelay = 0.1f;

    std::vector<pb::Ref<pb::Object>> examples;
    int correctlyAnswered = 0;
    pb::Ref<pb::Object> winPRompt;

    void onFirstRun() override;

    void StartCheckingAnswers();
    pb::Sequence CheckCorrectlyAnsweredWithDelay();
    pb::Sequence WinPromtpWithDelay();
};
