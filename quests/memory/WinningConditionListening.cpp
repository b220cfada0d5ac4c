/*
 * Runs a look, listen and answer round over the pictures gathered by tag. A button handler passes
 * its variant's index to beginListening or listenAgain, which starts a sequence by the name in
 * kListeningVariants. The listening sequence places the pictures, draws their images and sounds,
 * sets the first expected index, plays the sounds and then makes the pictures pressable. From
 * there `guessingIndex` and `correctlyAnwsered` are the state shared with the press handlers, and
 * CheckIfWinConditionsAreMet compares the count with the target. The gathering in onCreated has to
 * come first, since every later step goes through `objects`.
 */
#include "quests/memory/WinningConditionListening.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/IndexOfAnObject.h"
#include "story/QuestSeam.h"

namespace {

using pb::Vec2;
using W = WinningConditionListening;

// The upper row of four comes first because the youngest variant uses just the first four entries;
// the next one uses all seven.
constexpr Vec2 kLookFourFive[] = {{-450, 220},  {-150, 220}, {150, 220}, {450, 220},
                                  {-300, -100}, {0, -100},   {300, -100}};
constexpr Vec2 kLookFiveSeven[] = {{-550, 220},  {-275, 220},  {0, 220},  {275, 220},  {550, 220},
                                   {-550, -100}, {-275, -100}, {0, -100}, {275, -100}, {550, -100}};

// The layouts of ImagePlacement, pictures 1 to 4 each.
constexpr Vec2 kPlacements[4][4] = {
    {{150, 150}, {450, 0}, {-150, 0}, {-450, 0}},
    {{-150, 0}, {-450, 0}, {450, 100}, {150, 0}},
    {{450, 0}, {150, 0}, {-450, 0}, {-150, 168}},
    {{-450, 0}, {-150, 150}, {150, 0}, {450, 0}},
};

// Times in seconds. kSlide is both the length of a slide and the wait that lets one finish, so the
// two change together.
constexpr float kSlide = 1;
constexpr float kFade = 0.5f;
constexpr float kFadeDelay = 0.2f;
constexpr float kAfterPlacing = 0.2f;
constexpr float kAfterDraw = 0.1f;
// Equal to the two kSlide waits in listening(), so the hidden pictures are back home about when
// the first sound is due.
constexpr float kReturnDelay = 2;
constexpr float kBarUp = 0.5f;
constexpr float kBarDown = 1;
constexpr float kBarDownDelay = 0.2f;

// An object without a Button is left as it is.
void setPressable(pb::Object* o, bool on) {
    if (auto* button = pb::componentOn<pb::Button>(o)) button->interactable = on;
}

void setAlpha(pb::Object* o, float alpha) {
    if (auto* group = pb::componentOn<pb::WidgetGroup>(o)) group->alpha = alpha;
}

// Fades from the present alpha up to 1, so the group must have been set to 0 before for the fade
// to be seen.
void fadeIn(pb::Object* o, float delay) {
    if (auto* group = pb::componentOn<pb::WidgetGroup>(o))
        pb::startTween(group->world(), pb::groupAlpha(*group, 1, kFade).after(delay));
}

// Moves only the anchored y. An object that is null or belongs to no world is skipped.
void slideY(pb::Object* o, float y) {
    if (o && o->world()) pb::startTween(*o->world(), pb::anchoredY(*o, y, kSlide).ease(pb::Ease::InOutQuart));
}

}  // namespace

// The row order is fixed by the indexes 0 to 3 that the header's handlers pass in. The third and
// fourth strings of a row must match sequence names registered at the end, because startSequence
// finds them by name. An empty position list, as in the last row, makes the pictures use their own
// start positions.
const std::array<ListeningVariant, 4> kListeningVariants = {{
    {"BeginListeningThreeFour", "ListenAgainThreeFour", "PlayImageVOCoroutineThreeFour",
     "ListenAgainCoroutineThreeFour", 4, std::span<const Vec2>(kLookFourFive, 4), true},
    {"BeginListeningFourFive", "ListenAgainFourFive", "PlayImageVOCoroutineFourFive", "ListenAgainCoroutineFourFive", 7,
     kLookFourFive, false},
    {"BeginListeningFiveSeven", "ListenAgainFiveSeven", "PlayImageVOCoroutineFiveSeven",
     "ListenAgainCoroutineFiveSeven", 10, kLookFiveSeven, false},
    {"BeginListeningSevenPlus",
     "ListenAgainSevenPlus",
     "PlayImageVOCoroutineSevenPlus",
     "ListenAgainCoroutineSevenPlus",
     15,
     {},
     false},
}};

// Lets loops reach the numbered members by index: entry k is originPosition(k + 1), so the order
// here must follow the numbers.
const std::array<pb::Vec3 W::*, W::kMaxPictures> W::kOriginPositions = {
    &W::originPosition1,  &W::originPosition2,  &W::originPosition3,  &W::originPosition4,  &W::originPosition5,
    &W::originPosition6,  &W::originPosition7,  &W::originPosition8,  &W::originPosition9,  &W::originPosition10,
    &W::originPosition11, &W::originPosition12, &W::originPosition13, &W::originPosition14, &W::originPosition15,
};

// Replaces whatever `objects` held with the tagged objects, and records their positions before
// listening() moves them, as those are the places they return to for answering.
void W::onCreated() {
    objects.clear();
    for (pb::Object* o : world().findAllWithTag(kPictureTag)) objects.emplace_back(o);
    // Only as many start positions as there are pictures.
    for (size_t k = 0; k < objects.size() && k < kOriginPositions.size(); ++k)
        if (pb::Object* o = picture(k)) this->*kOriginPositions[k] = o->localPosition();
    setTask(whatIsTheGoal);
    // Hidden and deaf until the answering phase shows it.
    setAlpha(ListenAgainButton.get(), 0);
    setPressable(ListenAgainButton.get(), false);
}

// All pictures start invisible and deaf; the answering phase of listening() turns them on again.
void W::onFirstRun() {
    setPressable(BeginButton.get(), false);
    for (size_t k = 0; k < objects.size(); ++k) {
        setPressable(picture(k), false);
        setAlpha(picture(k), 0);
    }
    PlayBeginVO();
    showNumbers();
}

// The controller is looked up anew each frame, so WinPromptWithDelay reports to the latest one
// found. The numbers are polled here because the press handlers change them from outside.
void W::onFrame() {
    winPRompt = quest::findStoryController(world());
    showNumbers();
}

// The remembered values start at -1, which no drawn index equals, so the first call fills the
// labels. A value is remembered only once it is written, so a label that is set later still gets
// its text.
void W::showNumbers() {
    // Written on change only: a label's text costs an allocation and a new raster.
    if (auto* label = currentGuessinIndex.get(); label && shownGuess_ != guessingIndex) {
        label->text = fmt::format("{}", guessingIndex);
        shownGuess_ = guessingIndex;
    }
    if (auto* label = correctAnswersTxt.get(); label && shownCount_ != correctlyAnwsered) {
        label->text = fmt::format("{}", correctlyAnwsered);
        shownCount_ = correctlyAnwsered;
    }
}

void W::setTask(const std::string& text) {
    if (auto* label = TaskText.get()) label->text = text;
}

// Plays the clip that RandomAssebleImages last put on the picture, so a draw has to come first.
void W::playSound(size_t k) {
    if (auto* source = pb::componentOn<pb::AudioSource>(picture(k))) source->play();
}

// Both delays count from here: the prompt starts at 8 s and Begin goes live at 12 s, 4 s into the
// prompt, whether or not it has ended. Without an AudioSource the button is still enabled on time.
void W::PlayBeginVO() {
    if (auto* source = object().get<pb::AudioSource>()) {
        source->setClip(BeginPromptVO);
        source->playDelayed(kPromptDelay);
    }
    startSequence("EnbleBeginButton");
}

pb::Sequence W::EnbleBeginButton() {
    co_await pb::Wait{kBeginDelay};
    setPressable(BeginButton.get(), true);
}

// Begin goes off first, so a second press cannot start another round on top of this one. The index
// is not checked and must be 0 to 3.
void W::beginListening(int variant) {
    setPressable(BeginButton.get(), false);
    startSequence(kListeningVariants[size_t(variant)].listening);
}

// The button stays off until replay() has finished, which keeps two replays from overlapping.
void W::listenAgain(int variant) {
    setPressable(ListenAgainButton.get(), false);
    startSequence(kListeningVariants[size_t(variant)].replay);
}

// Deals numbers without repeats from a shrinking list. It covers all of `objects`, not just the
// count of the variant, and also returns false when there is no Random service.
bool W::RandomAssebleImages() {
    auto* random = world().service<pb::Random>();
    const size_t pool = objImages.size();
    // With a pool at least as large as the picture list, `left` still holds a number at every
    // draw.
    if (!random || pool < objects.size() || imageVO.size() < pool) return false;
    TakeList.assign(objects.size(), 0);
    // Drawn from what is left, so that every draw ends: uniform over the numbers not yet taken.
    std::vector<int> left(pool);
    // The numbers run from 1 to the pool size, so the 0 that fills TakeList is never a drawn one.
    for (size_t i = 0; i < pool; ++i) left[i] = int(i) + 1;
    for (size_t k = 0; k < objects.size(); ++k) {
        // The upper bound must be exclusive, as the result indexes `left`. With left = {1, 2, 3,
        // 4, 5} and at = 2, the number is 3 and {1, 2, 4, 5} remain for the next picture.
        const size_t at = size_t(random->range(0, int(left.size())));
        randomNumber = left[at];
        left.erase(left.begin() + long(at));
        TakeList[k] = randomNumber;
        pb::Object* o = picture(k);
        if (auto* image = pb::componentOn<pb::Image>(o)) image->picture = objImages[size_t(randomNumber - 1)];
        if (auto* source = pb::componentOn<pb::AudioSource>(o)) source->setClip(imageVO[size_t(randomNumber - 1)]);
        // Stored 0-based, unlike TakeList: number 3 gives index 2, the same entry that was used
        // for the image and the sound. Presses are judged by this index.
        if (auto* index = pb::componentOn<IndexOfAnObject>(o)) index->objIndexNumber = randomNumber - 1;
    }
    return true;
}

// Both tweens are started at once, the second with a delay. It ends 0.2 + 1 = 1.2 s after the
// sound begins, within the 2 s gap before the next sound.
void W::EffectTheSound() {
    for (const auto& ref : effectObjects) {
        pb::Object* bar = ref.get();
        if (!bar) continue;
        pb::startTween(world(), pb::localScale(*bar, {1, soundVFXBarScale, 1}, kBarUp).ease(pb::Ease::InOutBounce));
        pb::startTween(world(),
                       pb::localScale(*bar, {1, 1, 1}, kBarDown).ease(pb::Ease::InOutBounce).after(kBarDownDelay));
    }
}

// One whole round as a coroutine, suspended at each wait. The reference to the variant stays valid
// across the waits because the table is static.
pb::Sequence W::listening(int variantIndex) {
    const ListeningVariant& variant = kListeningVariants[size_t(variantIndex)];
    // The smaller count wins: a seven-picture variant with five tagged objects uses five.
    const size_t n = std::min(size_t(variant.pictures), objects.size());

    // Looking.
    slideY(BeginButton.get(), kBeginOutY);
    setTask(whatIsTheGoal2);
    for (size_t k = 0; k < n; ++k) {
        pb::Object* o = picture(k);
        if (!o) continue;
        // Only x and y come from the table; the picture keeps its z.
        if (k < variant.lookPositions.size()) {
            const Vec2 at = variant.lookPositions[k];
            o->setLocalPosition({at.x, at.y, o->localPosition().z});
        } else if (k < kOriginPositions.size()) {
            o->setLocalPosition(this->*kOriginPositions[k]);
        }
        fadeIn(o, kFadeDelay);
    }
    // As long as kFadeDelay, so the draw happens about when the pictures begin to appear.
    co_await pb::Wait{kAfterPlacing};
    // A failed draw ends the round here, before any sound is played or any picture becomes
    // pressable.
    if (!RandomAssebleImages()) co_return;
    co_await pb::Wait{kAfterDraw};
    // Must follow the draw, which sets objIndexNumber. If picture 1 drew number 3, the first press
    // expected is index 2.
    if (auto* first = pb::componentOn<IndexOfAnObject>(picture(0))) guessingIndex = first->objIndexNumber;
    co_await pb::Wait{kLookTime};

    // Back to where the child answers, unseen.
    slideY(BeginButton.get(), kBeginOutY);
    for (size_t k = 0; k < n; ++k) {
        pb::Object* o = picture(k);
        if (!o) continue;
        // Hidden at once, while the zero-length tween below moves the picture home in one jump
        // after 2 s, so the child does not see the order change places.
        setAlpha(o, 0);
        if (k >= kOriginPositions.size()) continue;
        const pb::Vec3 home = this->*kOriginPositions[k];
        pb::startTween(world(),
                       pb::tweenValue(
                           *o, [o] { return o->localPosition(); }, [o](pb::Vec3 p) { o->setLocalPosition(p); }, home, 0)
                           .after(kReturnDelay));
    }
    co_await pb::Wait{kSlide};
    slideY(BeginButton.get(), kBeginOutY);
    // The bars start in after the first wait and have arrived when the second one ends and the
    // sounds begin.
    for (const auto& bar : effectObjects) slideY(bar.get(), kBarsInY);
    co_await pb::Wait{kSlide};

    // Listening.
    setTask(whatIsTheGoal3);
    // The order of `objects` is the order to be remembered. With four pictures the sounds come at
    // 0, 2, 4 and 6 s, and answering opens at 7.5 s.
    for (size_t k = 0; k < n; ++k) {
        playSound(k);
        EffectTheSound();
        if (k + 1 < n) {
            co_await pb::Wait{kSoundGap};
        } else {
            // The bars need 1 s to leave, which fits into the 1.5 s wait after the last sound.
            for (const auto& bar : effectObjects) slideY(bar.get(), kBarsOutY);
            co_await pb::Wait{kAfterLastSound};
        }
    }

    // Answering.
    fadeIn(ListenAgainButton.get(), 0);
    setPressable(ListenAgainButton.get(), true);
    setTask(variant.clearsTaskWhenAnswering ? std::string() : whatIsTheGoal4);
    // Goes through the whole list, as onFirstRun did when it switched the pictures off, where the
    // loops above stop at n.
    for (size_t k = 0; k < objects.size(); ++k) {
        setPressable(picture(k), true);
        fadeIn(picture(k), 0);
    }
}

// Plays the same sounds again without touching `guessingIndex` or the count, so answers already
// given stand. With four pictures the sounds come at 1, 3, 5 and 7 s and the button returns at 9
// s.
pb::Sequence W::replay(int variantIndex) {
    const size_t n = std::min(size_t(kListeningVariants[size_t(variantIndex)].pictures), objects.size());
    co_await pb::Wait{kReplayLead};
    for (size_t k = 0; k < n; ++k) {
        playSound(k);
        co_await pb::Wait{kSoundGap};
    }
    setPressable(ListenAgainButton.get(), true);
}

// Has to be called after each counted press, because it tests for equality: with 4 required, the
// call at 4 starts the win, while 3 or 5 starts nothing.
void W::CheckIfWinConditionsAreMet() {
    if (correctlyAnwsered == requiredAnswers) startSequence("WinPromptWithDelay");
}

// winPRompt is read after the wait, so a controller that onFrame found in the meantime is the one
// used.
pb::Sequence W::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
    pb::log::info("it supose to happen to win");
}

// The sequence draws again on its own, so the images on show are those of its draw, not of this
// one.
void W::RandomGenerator() {
    if (RandomAssebleImages()) startSequence("PlayImageVOCoroutineSevenPlus");
}

// Only the first entry counts, and it is 1-based: 2 picks the second layout and puts the first
// picture at (-150, 0). An empty list or a number outside 1 to 4 changes nothing, and z is kept.
void W::ImagePlacement() {
    if (positionIndex.empty() || positionIndex[0] < 1 || positionIndex[0] > 4) return;
    const auto& layout = kPlacements[positionIndex[0] - 1];
    for (size_t k = 0; k < 4; ++k)
        if (pb::Object* o = picture(k)) o->setLocalPosition({layout[k].x, layout[k].y, o->localPosition().z});
}

namespace {
// A lambda, because the numbered positions are registered in a loop, which a single chained
// expression cannot hold.
const int reg = [] {
    auto b = pb::registerComponent<W>("WinningConditionListening");
    // k = 0 registers originPosition1, in step with the order of the table.
    for (size_t k = 0; k < W::kOriginPositions.size(); ++k)
        b.field(fmt::format("originPosition{}", k + 1), W::kOriginPositions[k]);
    b.field("winPRompt", &W::winPRompt)
        .field("currentGuessinIndex", &W::currentGuessinIndex)
        .field("correctAnswersTxt", &W::correctAnswersTxt)
        .field("TaskText", &W::TaskText)
        .field("whatIsTheGoal", &W::whatIsTheGoal)
        .field("whatIsTheGoal2", &W::whatIsTheGoal2)
        .field("whatIsTheGoal3", &W::whatIsTheGoal3)
        .field("whatIsTheGoal4", &W::whatIsTheGoal4)
        .field("objects", &W::objects)
        .field("effectObjects", &W::effectObjects)
        .field("BeginButton", &W::BeginButton)
        .field("ListenAgainButton", &W::ListenAgainButton)
        .field("objImages", &W::objImages)
        .field("imageVO", &W::imageVO)
        .field("BeginPromptVO", &W::BeginPromptVO)
        .field("positionIndex", &W::positionIndex)
        .field("objectIndex", &W::objectIndex)
        .field("guessingIndex", &W::guessingIndex)
        .field("TakeList", &W::TakeList)
        .field("randomNumber", &W::randomNumber)
        .field("correctlyAnwsered", &W::correctlyAnwsered)
        .field("requiredAnswers", &W::requiredAnswers)
        .field("soundVFXBarScale", &W::soundVFXBarScale)
        .handler("BeginListeningThreeFour", &W::BeginListeningThreeFour)
        .handler("BeginListeningFourFive", &W::BeginListeningFourFive)
        .handler("BeginListeningFiveSeven", &W::BeginListeningFiveSeven)
        .handler("BeginListeningSevenPlus", &W::BeginListeningSevenPlus)
        .handler("ListenAgainThreeFour", &W::ListenAgainThreeFour)
        .handler("ListenAgainFourFive", &W::ListenAgainFourFive)
        .handler("ListenAgainFiveSeven", &W::ListenAgainFiveSeven)
        .handler("ListenAgainSevenPlus", &W::ListenAgainSevenPlus)
        .handler("CheckIfWinConditionsAreMet", &W::CheckIfWinConditionsAreMet)
        .handler("RandomGenerator", &W::RandomGenerator)
        .handler("ImagePlacement", &W::ImagePlacement)
        .sequence("PlayImageVOCoroutineThreeFour", &W::PlayImageVOCoroutineThreeFour)
        .sequence("PlayImageVOCoroutineFourFive", &W::PlayImageVOCoroutineFourFive)
        .sequence("PlayImageVOCoroutineFiveSeven", &W::PlayImageVOCoroutineFiveSeven)
        .sequence("PlayImageVOCoroutineSevenPlus", &W::PlayImageVOCoroutineSevenPlus)
        .sequence("ListenAgainCoroutineThreeFour", &W::ListenAgainCoroutineThreeFour)
        .sequence("ListenAgainCoroutineFourFive", &W::ListenAgainCoroutineFourFive)
        .sequence("ListenAgainCoroutineFiveSeven", &W::ListenAgainCoroutineFiveSeven)
        .sequence("ListenAgainCoroutineSevenPlus", &W::ListenAgainCoroutineSevenPlus)
        .sequence("EnbleBeginButton", &W::EnbleBeginButton)
        .sequence("WinPromptWithDelay", &W::WinPromptWithDelay);
    // The value is unused; it only gives the constant something to be initialised with, so that
    // the lambda runs.
    return 0;
}();
}  // namespace
