// WinningConditionMathFourFive: the win of the sums quest with number pieces (ages 4-5 and
// up). It writes the instruction after the child's name into `QuestTxt`, shows one example at a
// time and speaks its kind of task, and wins once `recquredTotalCorrectAnswers` slots are
// solved (MathSlotDrop.h).
//
// Which example is current follows the count of solved slots: example k becomes current when
// the count reaches `recquredAnswersForExample<k>`, so an example with two slots moves on only
// after its second. The check runs when the quest starts and 1 s after every solved slot; it
// goes through the eight thresholds in order (kMathSteps), so when two are equal the later one
// is what is left shown and spoken. The instructions are spoken by the audio source on the
// win condition's own object.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionMathFourFive : public pb::Component {
public:
    static constexpr int kExamples = 8;
    static constexpr float kCheckDelay = 1;
    static constexpr float kWinDelay = 1;

    pb::Ref<pb::Object> winPRompt;
    std::vector<pb::Ref<pb::Object>> Examples;
    int correctAnswers = 0;
    int recquredAnswersForExample1 = 0, recquredAnswersForExample2 = 0, recquredAnswersForExample3 = 0,
        recquredAnswersForExample4 = 0, recquredAnswersForExample5 = 0, recquredAnswersForExample6 = 0,
        recquredAnswersForExample7 = 0, recquredAnswersForExample8 = 0;
    int recquredTotalCorrectAnswers = 0;
    std::shared_ptr<pb::AudioClip> addTask, addPlusTask, subtractTask, chooseResultTask;
    pb::Ref<pb::TextLabel> QuestTxt;
    pb::Ref<pb::TextLabel> debugCorrectATxt;

    void onFirstRun() override;

    void CheckAnswersWithDelay();
    void CheckTheMathRecq();

    pb::Sequence CheckAnswersWithDelayCoroutine();
    pb::Sequence WinPromptWithDelay();

    // What follows the child's name in the instruction, for a language (1 to 5); empty for
    // any other.
    static std::string_view instruction(int language);
};

// The example sequence: row k makes example k current when the count reaches its threshold,
// and speaks its clip after its delay.
struct MathStep {
    int WinningConditionMathFourFive::*threshold;
    std::shared_ptr<pb::AudioClip> WinningConditionMathFourFive::*clip;
    float delay;
};

inline const std::array<MathStep, WinningConditionMathFourFive::kExamples> kMathSteps = {{
    {&WinningConditionMathFourFive::recquredAnswersForExample1, &WinningConditionMathFourFive::addPlusTask, 4},
    {&WinningConditionMathFourFive::recquredAnswersForExample2, &WinningConditionMathFourFive::addTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample3, &WinningConditionMathFourFive::chooseResultTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample4, &WinningConditionMathFourFive::chooseResultTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample5, &WinningConditionMathFourFive::subtractTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample6, &WinningConditionMathFourFive::chooseResultTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample7, &WinningConditionMathFourFive::subtractTask, 0},
    {&WinningConditionMathFourFive::recquredAnswersForExample8, &WinningConditionMathFourFive::addTask, 0},
}};
