/*
 * Drives the quest with two timed sequences and the cover presses between them. StartGuessing
 * launches ObjDisapear, which shows, names and hides the pictures and then names the target. From
 * then on each accepted press goes through uncover to check, which records the answer, draws the
 * next target if one is needed and starts the second sequence to wait for the prompt, then report
 * the win or name the target. The found flags, the pressed index and the target are fields shared
 * by all these steps, and answering_ and won_ keep presses out while an answer is running or the
 * quest is over.
 */
#include "quests/memory/WinningConditionsMemDifferent.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "story/QuestSeam.h"

using Self = WinningConditionsMemDifferent;

// Gives the separately named flags an index, in picture order: entry 2 is isThirdObjGuessed. A
// changed order would mark the wrong picture as found.
const std::array<bool Self::*, Self::kPictures> Self::kFoundFlags = {
    &Self::isFirtObjGuessed,  &Self::isSecondObjGuessed, &Self::isThirdObjGuessed,  &Self::isFourthObjGuessed,
    &Self::isFifthObjGuessed, &Self::isSixthObjGuessed,  &Self::isSeventhObjGuessed};

namespace {

// Reads a scene list that may be shorter than seven entries: an index outside it, -1 included,
// yields an empty element. The result is a reference, so that empty element is static and outlives
// the call.
template <class T>
auto at(const std::vector<T>& list, int k) -> decltype(list[0]) {
    static const T none{};
    return k >= 0 && size_t(k) < list.size() ? list[size_t(k)] : none;
}

// Reads through the pointer at once, so callers test the clip for null first.
float lengthOf(const std::shared_ptr<pb::AudioClip>& clip) { return float(clip->length); }

}  // namespace

bool Self::isFound(int k) const { return k >= 0 && k < kPictures && this->*kFoundFlags[size_t(k)]; }

int Self::finds() const {
    int n = 0;
    for (int k = 0; k < kPictures; ++k) n += isFound(k);
    return n;
}

pb::Object* Self::picture(int k) const { return at(objectsToGuess, k).get(); }
pb::WidgetGroup* Self::cover(int k) const { return at(coversForObjects, k).get(); }
// The button is looked up on the cover's own object, so a cover without one there simply gives
// null.
pb::Button* Self::coverButton(int k) const {
    pb::WidgetGroup* c = cover(k);
    return c ? c->object().get<pb::Button>() : nullptr;
}

// Turning presses on skips the pictures already found, so their covers stay off whichever way this
// is called.
void Self::setCoversPressable(bool on) {
    for (int k = 0; k < kPictures; ++k)
        if (pb::Button* b = coverButton(k)) b->interactable = on && !isFound(k);
}

void Self::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    setCoversPressable(false);
    for (const auto& mark : foundMarks)
        if (pb::Object* o = mark.get()) o->setActive(false);
}

void Self::StartGuessing() {
    // The handler can be called by more than the button, so this flag and not the button's state
    // keeps the presentation from starting twice.
    if (started_) return;
    started_ = true;
    if (pb::Button* b = startButton.get()) {
        b->interactable = false;
        b->object().setActive(false);
    }
    if (pb::TextLabel* text = promptTxt.get(); text && !watchTxt.empty()) text->text = watchTxt;
    startSequence("ObjDisapear");
    // Covers accept presses while ObjDisapear is still running, which is why its closing step has
    // to look at the found flags.
    setCoversPressable(true);
}

void Self::RandomPlacementGenerator() {
    // Drawn among the pictures not yet found, so every picture can be asked for and a found one
    // never is.
    std::vector<int> left;
    for (int k = 0; k < kPictures; ++k)
        if (!isFound(k)) left.push_back(k);
    auto* random = world().service<pb::Random>();
    // With nothing left to draw from, or no random service, the previous target stays.
    if (left.empty() || !random) return;
    // The draw picks a position in the list, not a picture: with 0 and 3 found, left is 1, 2, 4,
    // 5, 6 and a draw of 2 gives picture 4. The upper bound has to be exclusive, since left.size()
    // is one past the last entry.
    randomNo = left[size_t(random->range(0, int(left.size())))];
    pb::log::info("{}", randomNo);
    if (pb::TextLabel* label = debugRandomNo.get()) label->text = std::to_string(randomNo);
    // randomNo selects the clip to speak and guessingIndex is what a press is compared with, so
    // the two must change together.
    guessingIndex = randomNo;
    pb::log::info("guessing index is now {}", guessingIndex);
}

pb::Sequence Self::ObjDisapear() {
    co_await pb::Wait{kStartPause};
    for (int k = 0; k < kPictures; ++k)
        if (pb::WidgetGroup* c = cover(k)) pb::startTween(world(), pb::groupAlpha(*c, 0, kCoverFade));
    co_await pb::Wait{kCoverFade};
    for (int k = 0; k < kPictures; ++k) {
        pb::AudioSource* source = objectToPronounce.get();
        const auto& name = at(objectVONames, k);
        pb::Object* shown = picture(k);
        // Each of the seven pictures needs its object and its name clip: the first gap ends the
        // whole sequence, including the closing steps below.
        if (!source || !name || !shown) co_return;
        source->setClip(name);
        source->play();
        // Shrinks the previous picture by the inverse factor, 1.5 and then 1 / 1.5, to bring it
        // back to its size. The goal is taken from the scale at this moment, so the 1 s growth
        // must be over: the wait of clip length + 0.7 s covers it for clips of 0.3 s or more. On
        // the first pass picture(-1) is null and nothing shrinks.
        if (pb::Object* before = picture(k - 1))
            pb::startTween(world(), pb::localScale(*before, before->localScale() * (1 / kGrowFactor), kGrowTime));
        pb::startTween(world(), pb::localScale(*shown, shown->localScale() * kGrowFactor, kGrowTime));
        co_await pb::Wait{lengthOf(name) + kNamePause};
    }
    // The loop shrinks a picture when the next one grows, so the last one is left for here.
    if (pb::Object* last = picture(kPictures - 1))
        pb::startTween(world(), pb::localScale(*last, last->localScale() * (1 / kGrowFactor), kGrowTime));
    if (pb::TextLabel* text = promptTxt.get()) text->text = rememberTxt;
    co_await pb::Wait{kRememberTime};
    // A picture found meanwhile stays open.
    for (int k = 0; k < kPictures; ++k)
        if (pb::WidgetGroup* c = cover(k); c && !isFound(k)) pb::startTween(world(), pb::groupAlpha(*c, 1, kCoverFade));
    if (pb::TextLabel* text = promptTxt.get()) text->text = guessTxt;
    co_await pb::Wait{kCoverFade};
    pb::AudioSource* source = objectToPronounce.get();
    // The target is read after all the waits, so a draw made during the presentation is the one
    // that is named.
    const auto& target = at(objectVONames, randomNo);
    if (!source || !target) co_return;
    source->setClip(target);
    source->play();
}

void Self::uncover(int k, void (Self::*checkPress)()) {
    if (answering_ || won_ || isFound(k)) return;
    pb::WidgetGroup* c = cover(k);
    if (!c) return;
    // Must be set before the check runs, because the check takes no argument and reads the pressed
    // cover from this field.
    objIndex = k;
    pb::startTween(world(), pb::groupAlpha(*c, 0, kCoverFade));
    (this->*checkPress)();
}

void Self::UncoverObject0() { uncover(0, &Self::CheckIfObjectIsCorrect1); }
void Self::UncoverObject1() { uncover(1, &Self::CheckIfObjectIsCorrect1); }
void Self::UncoverObject2() { uncover(2, &Self::CheckIfObjectIsCorrect2); }
void Self::UncoverObject3() { uncover(3, &Self::CheckIfObjectIsCorrect3); }
void Self::UncoverObject4() { uncover(4, &Self::CheckIfObjectIsCorrect4); }
void Self::UncoverObject5() { uncover(5, &Self::CheckIfObjectIsCorrect5); }
void Self::UncoverObject6() { uncover(6, &Self::CheckIfObjectIsCorrect6); }

// The checks are one: each compares the cover pressed last with the target.
void Self::CheckIfObjectIsCorrect0() { check(); }
void Self::CheckIfObjectIsCorrect1() { check(); }
void Self::CheckIfObjectIsCorrect2() { check(); }
void Self::CheckIfObjectIsCorrect3() { check(); }
void Self::CheckIfObjectIsCorrect4() { check(); }
void Self::CheckIfObjectIsCorrect5() { check(); }
void Self::CheckIfObjectIsCorrect6() { check(); }

// Judges the press at once but lets it be heard later: flags, marks and the next target change
// now, while the prompt starts after kAnswerDelay. Without a source or a prompt clip it returns
// before anything is recorded.
void Self::check() {
    const bool right = objIndex == guessingIndex;
    pb::AudioSource* source = objectToPronounce.get();
    const auto& prompt = at(guessingPromptsSFX, right ? 1 : 0);
    if (!source || !prompt) return;
    source->setClip(prompt);
    source->playDelayed(kAnswerDelay);
    promptLength_ = lengthOf(prompt);
    if (right) {
        // The flag comes first, because finds() must count this picture and the draw below must
        // leave it out. The range test guards the array, as objIndex is also a scene field.
        if (objIndex >= 0 && objIndex < kPictures) this->*kFoundFlags[size_t(objIndex)] = true;
        if (pb::Button* b = coverButton(objIndex)) b->interactable = false;
        if (pb::Object* mark = at(foundMarks, objIndex).get()) mark->setActive(true);
        // The find that wins draws no further target.
        if (finds() < kFindsToWin) RandomPlacementGenerator();
    } else if (pb::WidgetGroup* c = cover(objIndex)) {
        // The cover takes 1 s to open and starts closing 2 s after the press, so a wrong picture
        // is fully visible for about 1 s and closes as the prompt begins.
        pb::startTween(world(), pb::groupAlpha(*c, 1, kCoverFade).after(kAnswerDelay));
    }
    // Holds off further presses in uncover until the sequence started below clears it.
    answering_ = true;
    startSequence("SetRandomNumberAndPrononceObjNameAgain");
}

// Counts from the press: with a prompt of 1.5 s the name comes after 2 + 1.5 + 0.7 = 4.2 s, so it
// does not cut the prompt off on the shared source.
pb::Sequence Self::SetRandomNumberAndPrononceObjNameAgain() {
    co_await pb::Wait{kAnswerDelay};
    // The prompt sounds now; the name follows once it is over.
    co_await pb::Wait{promptLength_ + kNamePause};
    answering_ = false;
    // The win is tested here and not in check, so the last prompt is heard in full before the
    // story controller is told.
    if (finds() >= kFindsToWin) {
        won_ = true;
        setCoversPressable(false);
        quest::reportWin(winPRompt.get());
        co_return;
    }
    if (isFound(randomNo)) {
        if (pb::TextLabel* label = debugRandomNo.get()) {
            label->text = std::to_string(randomNo);
            label->color = {1, 0, 0, 1};
        }
        startSequence("SetRandomNumberAndPrononceObjNameAgain");
        co_return;
    }
    pb::AudioSource* source = objectToPronounce.get();
    const auto& name = at(objectVONames, randomNo);
    if (!source || !name) co_return;
    source->setClip(name);
    source->play();
}

namespace {
// The sequences are started by name, so the strings given to startSequence must match the ones
// registered here.
const auto reg = pb::registerComponent<Self>("WinningConditionsMemDifferent")
                     .field("objectsToGuess", &Self::objectsToGuess)
                     .field("coversForObjects", &Self::coversForObjects)
                     .field("objectToPronounce", &Self::objectToPronounce)
                     .field("objectVONames", &Self::objectVONames)
                     .field("guessingPromptsSFX", &Self::guessingPromptsSFX)
                     .field("promptTxt", &Self::promptTxt)
                     .field("debugRandomNo", &Self::debugRandomNo)
                     .field("isFirtObjGuessed", &Self::isFirtObjGuessed)
                     .field("isSecondObjGuessed", &Self::isSecondObjGuessed)
                     .field("isThirdObjGuessed", &Self::isThirdObjGuessed)
                     .field("isFourthObjGuessed", &Self::isFourthObjGuessed)
                     .field("isFifthObjGuessed", &Self::isFifthObjGuessed)
                     .field("isSixthObjGuessed", &Self::isSixthObjGuessed)
                     .field("isSeventhObjGuessed", &Self::isSeventhObjGuessed)
                     .field("objIndex", &Self::objIndex)
                     .field("guessingIndex", &Self::guessingIndex)
                     .field("randomNo", &Self::randomNo)
                     .field("winPRompt", &Self::winPRompt)
                     .field("startButton", &Self::startButton)
                     .field("foundMarks", &Self::foundMarks)
                     .field("watchTxt", &Self::watchTxt)
                     .field("rememberTxt", &Self::rememberTxt)
                     .field("guessTxt", &Self::guessTxt)
                     .handler("StartGuessing", &Self::StartGuessing)
                     .handler("RandomPlacementGenerator", &Self::RandomPlacementGenerator)
                     .handler("UncoverObject0", &Self::UncoverObject0)
                     .handler("UncoverObject1", &Self::UncoverObject1)
                     .handler("UncoverObject2", &Self::UncoverObject2)
                     .handler("UncoverObject3", &Self::UncoverObject3)
                     .handler("UncoverObject4", &Self::UncoverObject4)
                     .handler("UncoverObject5", &Self::UncoverObject5)
                     .handler("UncoverObject6", &Self::UncoverObject6)
                     .handler("CheckIfObjectIsCorrect0", &Self::CheckIfObjectIsCorrect0)
                     .handler("CheckIfObjectIsCorrect1", &Self::CheckIfObjectIsCorrect1)
                     .handler("CheckIfObjectIsCorrect2", &Self::CheckIfObjectIsCorrect2)
                     .handler("CheckIfObjectIsCorrect3", &Self::CheckIfObjectIsCorrect3)
                     .handler("CheckIfObjectIsCorrect4", &Self::CheckIfObjectIsCorrect4)
                     .handler("CheckIfObjectIsCorrect5", &Self::CheckIfObjectIsCorrect5)
                     .handler("CheckIfObjectIsCorrect6", &Self::CheckIfObjectIsCorrect6)
                     .sequence("ObjDisapear", &Self::ObjDisapear)
                     .sequence("SetRandomNumberAndPrononceObjNameAgain", &Self::SetRandomNumberAndPrononceObjNameAgain);
}  // namespace
