// WinningConditionShadowPrime: the win of the shadow matching quest. The shadows' slots
// (DropLockCombineShadow.h) count the figures placed on them into `correctlyAnswered` and ask
// it to check after each one. At the start it shows the help cursor from 1 s to 1.5 s and the
// first of the seven example pictures; 1.5 s after each placement the next example replaces
// the one on show; 1.5 s after the placement that reaches `requiredAnswers` it reports the win
// to the story controller and hides every example.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
}

class WinningConditionShadowPrime : public pb::Component {
public:
    static constexpr int kExamples = 7;
    static constexpr float kHelpShownAt = 1;
    static constexpr float kHelpHiddenAt = 1.5f;
    static constexpr float kStepDelay = 1.5f;

    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::Object> CursorHelp;
    std::vector<pb::Ref<pb::Object>> Examples;
    int correctlyAnswered = 0;
    int requiredAnswers = 0;

    void onCreated() override;
    void onFirstRun() override;

    void CheckIfShadowsArePlacedCorrectly();

    pb::Sequence EnableHelpCursor();
    pb::Sequence DisableHelpCursor();
    // ShowExample2 ... ShowExample7: example N after the step delay, the others hidden.
    template <int N>
    pb::Sequence ShowExample() {
        return showExampleAfterDelay(N - 1);
    }
    pb::Sequence WinPromptWithDelay();

private:
    pb::Sequence showExampleAfterDelay(int shown);
    // Shows example `shown` (none when out of range) and hides the others of the seven; a short
    // list shows what it has.
    void showOnly(int shown);
};
