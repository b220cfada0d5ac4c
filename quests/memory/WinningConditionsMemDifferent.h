// WinningConditionsMemDifferent: the hidden pictures memory quest. Seven pictures lie under seven
// covers. The start button opens the covers and names each picture aloud while it grows, asks
// the child to remember them and closes the covers; then one picture (the target) is named and
// the child presses the cover it lies under. Each press opens that cover and, after a pause,
// says whether it was right; a right find stays open and the next target is drawn from the
// pictures not yet found, a wrong one closes again, and then the target is named. Three finds
// win.
//
// Everything is spoken on one source, so each clip waits for the one before it to end: the
// prompt sounds 2 s after a press and the name only once the prompt is over. Presses are
// ignored from a press until the target has been named again.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class AudioSource;
class Button;
class Object;
class TextLabel;
class WidgetGroup;
}  // namespace pb

class WinningConditionsMemDifferent : public pb::Component {
public:
    static constexpr int kPictures = 7;
    static constexpr int kFindsToWin = 3;
    static constexpr float kStartPause = 0.5f;
    static constexpr float kCoverFade = 1;
    static constexpr float kGrowTime = 1;
    static constexpr float kGrowFactor = 1.5f;
    static constexpr float kNamePause = 0.7f;
    static constexpr float kRememberTime = 10;
    static constexpr float kAnswerDelay = 2;

    std::vector<pb::Ref<pb::Object>> objectsToGuess;
    std::vector<pb::Ref<pb::WidgetGroup>> coversForObjects;
    pb::Ref<pb::AudioSource> objectToPronounce;
    std::vector<std::shared_ptr<pb::AudioClip>> objectVONames;
    std::vector<std::shared_ptr<pb::AudioClip>> guessingPromptsSFX;  // 0: wrong, 1: right
    pb::Ref<pb::TextLabel> promptTxt;
    pb::Ref<pb::TextLabel> debugRandomNo;
    bool isFirtObjGuessed = false;
    bool isSecondObjGuessed = false;
    bool isThirdObjGuessed = false;
    bool isFourthObjGuessed = false;
    bool isFifthObjGuessed = false;
    bool isSixthObjGuessed = false;
    bool isSeventhObjGuessed = false;
    int objIndex = 0;
    int guessingIndex = 0;
    int randomNo = 0;

    // The story controller, found when the quest first runs.
    pb::Ref<pb::Object> winPRompt;
    // Switched off once pressed, so the presentation runs once.
    pb::Ref<pb::Button> startButton;
    // Shown on a found picture (a check mark), same order as the pictures; may be empty.
    std::vector<pb::Ref<pb::Object>> foundMarks;
    // The instructions, in the set's language: while the pictures are named, while they are
    // remembered, and while they are found.
    std::string watchTxt;
    std::string rememberTxt = "Upampti koji su slike prikazane!";
    std::string guessTxt = "Pokušaj pogoditi gdje se nalaze slike nakon glasovnog proglašavanja";

    void onFirstRun() override;

    void StartGuessing();
    void RandomPlacementGenerator();
    void UncoverObject0();
    void UncoverObject1();
    void UncoverObject2();
    void UncoverObject3();
    void UncoverObject4();
    void UncoverObject5();
    void UncoverObject6();
    void CheckIfObjectIsCorrect0();
    void CheckIfObjectIsCorrect1();
    void CheckIfObjectIsCorrect2();
    void CheckIfObjectIsCorrect3();
    void CheckIfObjectIsCorrect4();
    void CheckIfObjectIsCorrect5();
    void CheckIfObjectIsCorrect6();

    pb::Sequence ObjDisapear();
    pb::Sequence SetRandomNumberAndPrononceObjNameAgain();

    bool isFound(int k) const;
    int finds() const;

private:
    static const std::array<bool WinningConditionsMemDifferent::*, kPictures> kFoundFlags;

    pb::Object* picture(int k) const;
    pb::WidgetGroup* cover(int k) const;
    pb::Button* coverButton(int k) const;
    void setCoversPressable(bool on);
    void uncover(int k, void (WinningConditionsMemDifferent::*check)());
    void check();

    bool started_ = false;
    bool answering_ = false;
    bool won_ = false;
    float promptLength_ = 0;
};
