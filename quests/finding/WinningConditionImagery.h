// WinningConditionImagery: the imagery quest's three examples, shown one at a time. The answer
// buttons (ImageryMechanics) count their right answers here; every frame the counter label shows
// the count and the example of that number is the one shown. After the third right answer the
// final text shows, the last example stays, and the win is reported a moment later.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionImagery : public pb::Component {
public:
    static constexpr int kExamples = 3;
    static constexpr float kWinDelay = 1.5f;

    pb::Ref<pb::Object> winPRompt;
    std::vector<pb::Ref<pb::Object>> examples;
    pb::Ref<pb::TextLabel> correctlyAnswredCounterDebug;
    int correctlyAnswered = 0;
    pb::Ref<pb::TextLabel> ultiWinTxt;

    void onFirstRun() override;
    void onFrame() override;

    pb::Sequence WinPromptWithDelay();

private:
    bool winStarted_ = false;
};
