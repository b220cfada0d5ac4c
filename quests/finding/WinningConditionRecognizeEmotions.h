// WinningConditionRecognizeEmotions: the win of the recognise-emotions quest whose required
// count the scene sets. It shows the first ten `examples` one at a time, example
// `correctlyAnswered`, as the answer buttons count the right answers
// (RecognizeEmotionsMechanics.h), writes the example's number out of ten on the counter label,
// and 1.5 s after the count reaches `requiredAnswers` reports the win to the story controller.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionRecognizeEmotions : public pb::Component {
public:
    static constexpr int kExamples = 10;
    static constexpr float kWinDelay = 1.5f;

    pb::Ref<pb::Object> winPRompt;
    std::vector<pb::Ref<pb::Object>> examples;
    pb::Ref<pb::TextLabel> correctlyAnswredCounterDebug;
    int correctlyAnswered = 0;
    int requiredAnswers = 0;

    void onCreated() override;
    void onFirstRun() override;

    void CheckIfAllEmotionsAreGuessed();
    pb::Sequence WinPromptWithDelay();
};
