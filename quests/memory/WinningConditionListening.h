// WinningConditionListening: the listening quest. The child looks at a row of pictures, hears the
// name (or sound) of each picture one after another, then presses the pictures in that order.
// The pictures are every object tagged "ListeningObjs", in scene order; that order is the order of
// their sounds and of their press handlers (IndexOfAnObject.h), which judge each press against
// `guessingIndex` and count into `correctlyAnwsered`. One component serves the four age
// variants (4, 7, 10 and 15 pictures): the Begin and listen-again buttons are wired to the
// handlers of their variant, which differ only in a row of kListeningVariants.
//
// Phases: waiting (Begin off, the spoken prompt 8 s in, Begin on after 12 s), looking (10 s),
// listening (a sound every 2 s while the sound bars bounce), answering (pictures and the
// listen-again button live), won (1 s after the last right press).
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Picture.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

// One age variant: its handlers and sequences, its picture count and where the pictures are
// shown while the child looks (empty: at their own start positions).
struct ListeningVariant {
    const char* begin;
    const char* listenAgain;
    const char* listening;
    const char* replay;
    int pictures;
    std::span<const pb::Vec2> lookPositions;
    bool clearsTaskWhenAnswering;
};

class WinningConditionListening : public pb::Component {
public:
    static constexpr const char* kPictureTag = "ListeningObjs";
    static constexpr int kMaxPictures = 15;
    static constexpr float kPromptDelay = 8;
    static constexpr float kBeginDelay = 12;
    static constexpr float kLookTime = 10;
    static constexpr float kSoundGap = 2;
    static constexpr float kAfterLastSound = 1.5f;
    static constexpr float kReplayLead = 1;
    static constexpr float kWinDelay = 1;
    static constexpr float kBeginOutY = 700;
    static constexpr float kBarsInY = 0;
    static constexpr float kBarsOutY = 850;

    pb::Vec3 originPosition1, originPosition2, originPosition3, originPosition4, originPosition5;
    pb::Vec3 originPosition6, originPosition7, originPosition8, originPosition9, originPosition10;
    pb::Vec3 originPosition11, originPosition12, originPosition13, originPosition14, originPosition15;
    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::TextLabel> currentGuessinIndex;
    pb::Ref<pb::TextLabel> correctAnswersTxt;
    pb::Ref<pb::TextLabel> TaskText;
    std::string whatIsTheGoal, whatIsTheGoal2, whatIsTheGoal3, whatIsTheGoal4;
    std::vector<pb::Ref<pb::Object>> objects;
    std::vector<pb::Ref<pb::Object>> effectObjects;
    pb::Ref<pb::Object> BeginButton;
    pb::Ref<pb::Object> ListenAgainButton;
    std::vector<std::shared_ptr<pb::Picture>> objImages;
    std::vector<std::shared_ptr<pb::AudioClip>> imageVO;
    std::shared_ptr<pb::AudioClip> BeginPromptVO;
    std::vector<int> positionIndex;
    std::vector<int> objectIndex;
    int guessingIndex = 0;
    std::vector<int> TakeList;
    int randomNumber = 0;
    int correctlyAnwsered = 0;
    int requiredAnswers = 0;
    float soundVFXBarScale = 5;

    // originPosition1 ... originPosition15 by picture.
    static const std::array<pb::Vec3 WinningConditionListening::*, kMaxPictures> kOriginPositions;

    void onCreated() override;
    void onFirstRun() override;
    void onFrame() override;

    void BeginListeningThreeFour() { beginListening(0); }
    void BeginListeningFourFive() { beginListening(1); }
    void BeginListeningFiveSeven() { beginListening(2); }
    void BeginListeningSevenPlus() { beginListening(3); }
    void ListenAgainThreeFour() { listenAgain(0); }
    void ListenAgainFourFive() { listenAgain(1); }
    void ListenAgainFiveSeven() { listenAgain(2); }
    void ListenAgainSevenPlus() { listenAgain(3); }

    pb::Sequence PlayImageVOCoroutineThreeFour() { return listening(0); }
    pb::Sequence PlayImageVOCoroutineFourFive() { return listening(1); }
    pb::Sequence PlayImageVOCoroutineFiveSeven() { return listening(2); }
    pb::Sequence PlayImageVOCoroutineSevenPlus() { return listening(3); }
    pb::Sequence ListenAgainCoroutineThreeFour() { return replay(0); }
    pb::Sequence ListenAgainCoroutineFourFive() { return replay(1); }
    pb::Sequence ListenAgainCoroutineFiveSeven() { return replay(2); }
    pb::Sequence ListenAgainCoroutineSevenPlus() { return replay(3); }

    void CheckIfWinConditionsAreMet();
    void RandomGenerator();
    void ImagePlacement();

    void PlayBeginVO();
    pb::Sequence EnbleBeginButton();
    // Gives every picture a different picture of the pool with its sound; false (nothing drawn)
    // when the pool or its sounds are fewer than the pictures.
    bool RandomAssebleImages();
    void EffectTheSound();
    pb::Sequence WinPromptWithDelay();

private:
    void beginListening(int variant);
    void listenAgain(int variant);
    pb::Sequence listening(int variant);
    pb::Sequence replay(int variant);

    pb::Object* picture(size_t k) const { return k < objects.size() ? objects[k].get() : nullptr; }
    void setTask(const std::string& text);
    void playSound(size_t k);
    void showNumbers();

    int shownGuess_ = -1;
    int shownCount_ = -1;
};

extern const std::array<ListeningVariant, 4> kListeningVariants;
