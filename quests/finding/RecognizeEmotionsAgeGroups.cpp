/*
 * Drives the age-group quests through one shared number, correctlyAnswered. A button claims its
 * example, runs its answer sequence and finally raises the number; it never calls the win
 * condition. The win condition reads the number every frame and from it derives the visible
 * example and the win. The templates at the end register each named class under its own name with
 * the same members.
 */
#include "quests/finding/RecognizeEmotionsAgeGroups.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

namespace {

void setShown(const pb::Ref<pb::TextLabel>& label, bool on) {
    if (auto* l = label.get()) l->object().setActive(on);
}

}  // namespace

void RecognizeEmotionsAgeWin::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    // Starts every run from the first example, whatever value the registered field was given.
    correctlyAnswered = 0;
    setShown(ultiWinTxt, false);
}

void RecognizeEmotionsAgeWin::onFrame() {
    const int n = correctlyAnswered, count = exampleCount();
    if (auto* label = correctlyAnswredCounterDebug.get()) label->text = std::to_string(n);
    // Switches examples only while one is still due and the list is long enough. At the winning
    // count the last example therefore stays as it is, and a list that is too short is left
    // untouched although answers still count. With four examples and n = 2, examples[2] is shown
    // and 0, 1 and 3 are hidden; entries past the count are not touched.
    if (n >= 0 && n < count && int(examples.size()) >= count)
        for (int k = 0; k < count; ++k)
            if (pb::Object* example = examples[size_t(k)].get()) example->setActive(k == n);
    // Independent of the examples list. The block repeats on each frame while the count stands at
    // the goal, log line included, so whatever is added here must bear repeating.
    if (n == count) {
        if (showsUltiWinTxt()) setShown(ultiWinTxt, true);
        quest::reportWin(winPRompt.get());
        pb::log::info("it supose to happen to win");
    }
}

void RecognizeEmotionsAgeButton::onFirstRun() { setShown(winTxt, false); }

void RecognizeEmotionsAgeButton::CorrectAnswer() {
    // A refused claim drops the tap before any sound or sequence starts.
    if (claimExample(true)) startSequence("PlayVoiceAndCorrectSFXWithDelay");
}

void RecognizeEmotionsAgeButton::IncorrectAnswer() {
    if (claimExample(false)) startSequence("PlayVoiceAndIncorrectSFXWithDelay");
}

pb::Sequence RecognizeEmotionsAgeButton::PlayVoiceAndCorrectSFXWithDelay() {
    // With a clip of 0.9 s the praise comes at 0.9 + 0.7 = 1.6 s and the count at 3.6 s, so the
    // success text has 2 s before the example changes.
    return answerSequence(
        true, {lengthOf(voice) + kRightPause, kPraiseTime}, [this] { setShown(winTxt, true); },
        [this] {
            // The lookup asks for the exact win class of this button's age group. A carrier that
            // holds another group's win condition gives null, and the answer is not counted.
            if (auto* w = win()) w->correctlyAnswered += 1;
        });
}

pb::Sequence RecognizeEmotionsAgeButton::PlayVoiceAndIncorrectSFXWithDelay() {
    // Passes no callbacks: the count stays, and the same example remains on screen for another
    // try.
    return answerSequence(false, {lengthOf(voice) + kWrongPause, kFlashTime});
}

namespace {

// The members live in the shared base class, but each concrete class is registered separately,
// because the base is abstract and cannot be created itself.
template <class Win>
int registerWin(const char* name) {
    pb::registerComponent<Win>(name)
        .field("winPRompt", &Win::winPRompt)
        .field("examples", &Win::examples)
        .field("correctlyAnswredCounterDebug", &Win::correctlyAnswredCounterDebug)
        .field("correctlyAnswered", &Win::correctlyAnswered)
        .field("ultiWinTxt", &Win::ultiWinTxt);
    return 0;
}

template <class Button>
int registerButton(const char* name) {
    // The type of this chain depends on Button, so the call to base below needs the template
    // keyword to be parsed.
    pb::registerComponent<Button>(name)
        .template base<TimedAnswerButton>()
        .field("winTxt", &Button::winTxt)
        .handler("CorrectAnswer", &Button::CorrectAnswer)
        .handler("IncorrectAnswer", &Button::IncorrectAnswer)
        .sequence("PlayVoiceAndCorrectSFXWithDelay", &Button::PlayVoiceAndCorrectSFXWithDelay)
        .sequence("PlayVoiceAndIncorrectSFXWithDelay", &Button::PlayVoiceAndIncorrectSFXWithDelay);
    return 0;
}

// The array exists for its initialisers: filling it runs the six registrations during static
// initialisation.
const int regs[] = {
    registerWin<WinningConditionRecognizeEmotionsThreeFour>("WinningConditionRecognizeEmotionsThreeFour"),
    registerWin<WinningConditionRecognizeEmotionsFourFive>("WinningConditionRecognizeEmotionsFourFive"),
    registerWin<WinningConditionRecognizeEmotionsSevenPlus>("WinningConditionRecognizeEmotionsSevenPlus"),
    registerButton<RecognizeEmotionsMechanicsThreeFour>("RecognizeEmotionsMechanicsThreeFour"),
    registerButton<RecognizeEmotionsMechanicsFourFive>("RecognizeEmotionsMechanicsFourFive"),
    registerButton<RecognizeEmotionsMechanicsSevenPlus>("RecognizeEmotionsMechanicsSevenPlus"),
};

}  // namespace
