/*
 * Steps through the maths examples by the number of correct answers and reports the win when the
 * total is reached. The first run sets the instruction text and makes a first check; later checks
 * come directly or through a delayed sequence. A check compares the count with the threshold of
 * every step in kMathSteps, plays the matching step's clip, shows its example, and then tests for
 * the win.
 */
#include "quests/dragdrop/WinningConditionMathFourFive.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

// The views point at string literals, so they stay valid after the return. The leading space
// separates the sentence from the name put before it, and an unknown language number gives an
// empty view.
std::string_view WinningConditionMathFourFive::instruction(int language) {
    switch (language) {
        case 1: return " choose correct result";
        case 2: return " Wählen Sie das richtige Ergebnis";
        case 3: return " elegir el resultado correcto";
        case 4: return " odabero točan rezultat.";
        case 5: return " válassza ki a megfelelő eredményt ";
        default: return {};
    }
}

void WinningConditionMathFourFive::onFirstRun() {
    // Stored before the check below, which can already start the win sequence that reads
    // winPRompt.
    winPRompt = quest::findStoryController(world());
    const std::string_view words = instruction(quest::language());
    // Without a sentence for the language the label keeps the text it has, rather than showing a
    // name alone.
    if (pb::TextLabel* text = QuestTxt.get(); text && !words.empty())
        text->text = quest::childName("") + std::string(words);
    // This first check brings up the example whose threshold equals the starting count, before any
    // answer is given.
    CheckTheMathRecq();
}

// The sequence is started by its registered name, so this string and the one in the registration
// must change together.
void WinningConditionMathFourFive::CheckAnswersWithDelay() { startSequence("CheckAnswersWithDelayCoroutine"); }

pb::Sequence WinningConditionMathFourFive::CheckAnswersWithDelayCoroutine() {
    co_await pb::Wait{kCheckDelay};
    CheckTheMathRecq();
}

// The count itself is not changed here, so a second check at the same count plays the clip and
// sets the examples again.
void WinningConditionMathFourFive::CheckTheMathRecq() {
    if (pb::TextLabel* debug = debugCorrectATxt.get()) debug->text = std::to_string(correctAnswers);
    // The clips play through an audio source on this same object. Without one the examples still
    // change, silently.
    auto* voice = object().get<pb::AudioSource>();
    for (size_t k = 0; k < kMathSteps.size(); ++k) {
        const MathStep& step = kMathSteps[k];
        // The threshold is a pointer to member, read from this object at each check, so values set
        // through the registered fields apply. The loop goes on after a match: if steps 0 and 2
        // share a threshold, both are handled and the third example is the one left showing.
        if (correctAnswers != this->*step.threshold) continue;
        if (voice) {
            voice->setClip(this->*step.clip);
            voice->playDelayed(step.delay);
        }
        // This leaves the whole method, so with fewer examples than steps a match ends the check
        // before the win test. The clip has been started by then.
        if (Examples.size() < kMathSteps.size()) return;
        // Exactly one index equals k: for k = 2 the third example is shown and the others within
        // the table are hidden. Examples beyond the table's size are left as they are, and unset
        // entries are skipped.
        for (size_t j = 0; j < Examples.size() && j < kMathSteps.size(); ++j)
            if (pb::Object* example = Examples[j].get()) example->setActive(j == k);
    }
    // Standing after the loop, this test also runs when no step matched, so the winning total
    // needs no example of its own. It asks for equality, so a count above the total starts
    // nothing.
    if (correctAnswers == recquredTotalCorrectAnswers) startSequence("WinPromptWithDelay");
}

pb::Sequence WinningConditionMathFourFive::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    // When no win could be reported, the sequence ends here without the log line.
    if (!quest::reportWin(winPRompt.get())) co_return;
    pb::log::info("it supose to happen to win");
}

namespace {
// Besides the counts and examples, the thresholds and task clips are registered one by one; a new
// step in kMathSteps that uses a new member needs its field added here as well.
const auto reg = pb::registerComponent<WinningConditionMathFourFive>("WinningConditionMathFourFive")
                     .field("winPRompt", &WinningConditionMathFourFive::winPRompt)
                     .field("Examples", &WinningConditionMathFourFive::Examples)
                     .field("correctAnswers", &WinningConditionMathFourFive::correctAnswers)
                     .field("recquredAnswersForExample1", &WinningConditionMathFourFive::recquredAnswersForExample1)
                     .field("recquredAnswersForExample2", &WinningConditionMathFourFive::recquredAnswersForExample2)
                     .field("recquredAnswersForExample3", &WinningConditionMathFourFive::recquredAnswersForExample3)
                     .field("recquredAnswersForExample4", &WinningConditionMathFourFive::recquredAnswersForExample4)
                     .field("recquredAnswersForExample5", &WinningConditionMathFourFive::recquredAnswersForExample5)
                     .field("recquredAnswersForExample6", &WinningConditionMathFourFive::recquredAnswersForExample6)
                     .field("recquredAnswersForExample7", &WinningConditionMathFourFive::recquredAnswersForExample7)
                     .field("recquredAnswersForExample8", &WinningConditionMathFourFive::recquredAnswersForExample8)
                     .field("recquredTotalCorrectAnswers", &WinningConditionMathFourFive::recquredTotalCorrectAnswers)
                     .field("addTask", &WinningConditionMathFourFive::addTask)
                     .field("addPlusTask", &WinningConditionMathFourFive::addPlusTask)
                     .field("subtractTask", &WinningConditionMathFourFive::subtractTask)
                     .field("chooseResultTask", &WinningConditionMathFourFive::chooseResultTask)
                     .field("QuestTxt", &WinningConditionMathFourFive::QuestTxt)
                     .field("debugCorrectATxt", &WinningConditionMathFourFive::debugCorrectATxt)
                     .handler("CheckAnswersWithDelay", &WinningConditionMathFourFive::CheckAnswersWithDelay)
                     .handler("CheckTheMathRecq", &WinningConditionMathFourFive::CheckTheMathRecq)
                     .sequence("CheckAnswersWithDelayCoroutine",
                               &WinningConditionMathFourFive::CheckAnswersWithDelayCoroutine)
                     .sequence("WinPromptWithDelay", &WinningConditionMathFourFive::WinPromptWithDelay);
}  // namespace
