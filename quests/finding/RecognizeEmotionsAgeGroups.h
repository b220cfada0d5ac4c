// The recognise-emotions quests of the age groups: ThreeFour (3 examples), FourFive (4) and
// SevenPlus (7), each a win condition and an answer-button mechanics of the same suffix. They
// differ only in the number of examples and whether the final success text shows at the win,
// so one template of each carries them and the named classes are one line each.
//
// The win condition shows example `correctlyAnswered` of its `examples` and writes the count on
// its counter label every frame; once the count reaches the number of examples it reports the
// win (every frame; reporting again changes nothing). An answer button speaks its emotion and,
// the clip's length plus a pause later, praises and turns green, showing its `winTxt`, and counts
// one answer 2 s after that; a wrong one turns red for 0.5 s after its clip and a pause.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/TimedAnswerButton.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class RecognizeEmotionsAgeWin : public pb::Component {
public:
    pb::Ref<pb::Object> winPRompt;
    std::vector<pb::Ref<pb::Object>> examples;
    pb::Ref<pb::TextLabel> correctlyAnswredCounterDebug;
    int correctlyAnswered = 0;
    pb::Ref<pb::TextLabel> ultiWinTxt;

    // How many examples are shown, and answered right to win.
    virtual int exampleCount() const = 0;

    void onFirstRun() override;
    void onFrame() override;

protected:
    virtual bool showsUltiWinTxt() const = 0;
};

template <int Examples, bool ShowsUltiWinTxt>
class RecognizeEmotionsAgeWinOf : public RecognizeEmotionsAgeWin {
public:
    int exampleCount() const override { return Examples; }

protected:
    bool showsUltiWinTxt() const override { return ShowsUltiWinTxt; }
};

class WinningConditionRecognizeEmotionsThreeFour : public RecognizeEmotionsAgeWinOf<3, false> {};
class WinningConditionRecognizeEmotionsFourFive : public RecognizeEmotionsAgeWinOf<4, false> {};
class WinningConditionRecognizeEmotionsSevenPlus : public RecognizeEmotionsAgeWinOf<7, true> {};

class RecognizeEmotionsAgeButton : public TimedAnswerButton {
public:
    static constexpr float kRightPause = 0.7f;
    static constexpr float kWrongPause = 0.5f;
    static constexpr float kPraiseTime = 2;
    static constexpr float kFlashTime = 0.5f;

    pb::Ref<pb::TextLabel> winTxt;

    void onFirstRun() override;

    void CorrectAnswer();
    void IncorrectAnswer();

    pb::Sequence PlayVoiceAndCorrectSFXWithDelay();
    pb::Sequence PlayVoiceAndIncorrectSFXWithDelay();

protected:
    // The win condition of the same suffix on `winCarrier`, or null.
    virtual RecognizeEmotionsAgeWin* win() const = 0;
};

template <class Win>
class RecognizeEmotionsAgeButtonOf : public RecognizeEmotionsAgeButton {
protected:
    RecognizeEmotionsAgeWin* win() const override { return pb::componentOn<Win>(winCarrier.get()); }
};

class RecognizeEmotionsMechanicsThreeFour
    : public RecognizeEmotionsAgeButtonOf<WinningConditionRecognizeEmotionsThreeFour> {};
class RecognizeEmotionsMechanicsFourFive
    : public RecognizeEmotionsAgeButtonOf<WinningConditionRecognizeEmotionsFourFive> {};
class RecognizeEmotionsMechanicsSevenPlus
    : public RecognizeEmotionsAgeButtonOf<WinningConditionRecognizeEmotionsSevenPlus> {};
