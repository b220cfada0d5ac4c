/*
 * Runs two kinds of timed sequence over two parallel lists: one reads wordsToPronounce aloud and
 * then opens the items for play, the other fades a single entry of wordList. They share no
 * progress, so a fade or a replay does not hold up the reading. Item numbers count from 1 and are
 * checked before they are turned into positions in a list.
 */
#include "quests/finding/PronounceWordsFindItemQuest.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/finding/WinningConditionFindItems.h"

void PronounceWordsFindItemQuest::onFirstRun() { startSequence("PlayWordCoroutine"); }

// Fades the entry for whatever itemIndex holds now, so the index has to be written before this is
// called.
void PronounceWordsFindItemQuest::CheckItemIndex() { startSequence("CheckingIndex"); }

pb::Sequence PronounceWordsFindItemQuest::PlayWordCoroutine() {
    co_await pb::Wait{kFirstWait};
    for (size_t k = 0; k < wordsToPronounce.size(); ++k) {
        // The wait stands before the word, so the first one is heard at 4 + 1.5 = 5.5 s and the
        // second at 7 s. Being ahead of the null check, it also keeps the rhythm for a missing
        // word.
        co_await pb::Wait{kPerWord};
        // A missing word is a silent pause, so the items still come on.
        pb::Object* word = wordsToPronounce[k].get();
        if (!word) continue;
        if (auto* voice = word->get<pb::AudioSource>()) voice->play();
        const pb::Vec3 big{kPulseScale, kPulseScale, kPulseScale};
        pb::startTween(world(), pb::localScale(*word, big, kPulse).ease(pb::Ease::InOutElastic));
        // The shrink is delayed by the length of the growth: up to 1.5 times the size in 0.5 s,
        // back to normal by 1 s. That ends before the next word starts at 1.5 s, so the pulses of
        // neighbouring words do not overlap.
        pb::startTween(world(), pb::localScale(*word, {1, 1, 1}, kPulse).ease(pb::Ease::InOutElastic).after(kPulse));
    }
    // One second after the last word starts, its pulse has just ended. With 14 words the trigger
    // is set at 4 + 21 + 1 = 26 s and the colliders come on at 26.5 s.
    co_await pb::Wait{kBeforeTrigger};
    auto* win = pb::componentOn<WinningConditionFindItems>(winningCarrier.get());
    // Without a win condition the words are still read, but the items are not switched on from
    // here.
    if (!win) co_return;
    win->polygonColliderTrigger = true;
    co_await pb::Wait{kBeforeColliders};
    win->SetPolygonColidersBackOn();
    pb::log::info("Poligoni aktivirani");
}

pb::Sequence PronounceWordsFindItemQuest::CheckingIndex() {
    // The index of this tap: a second find within the wait fades its own entry.
    const int index = itemIndex;
    pb::log::info("{}", index);
    co_await pb::Wait{kFadeDelay};
    // Checked against both the fixed limit and the real list. Index 3 fades wordList[2]; index 0,
    // the default, fades nothing, and neither does 11 in a list of ten. Testing for less than 1
    // first keeps a negative index from turning into a huge size_t.
    if (index < 1 || index > kEntries || size_t(index) > wordList.size()) co_return;
    if (pb::WidgetGroup* entry = wordList[index - 1].get())
        pb::startTween(world(), pb::groupAlpha(*entry, 0, kFadeTime));
}

void PronounceWordsFindItemQuest::playAgain(int k) {
    // The limit here is the length of wordsToPronounce, not of wordList, since this is the list
    // that holds the voices.
    if (k < 1 || size_t(k) > wordsToPronounce.size()) return;
    if (auto* voice = pb::componentOn<pb::AudioSource>(wordsToPronounce[k - 1].get())) voice->play();
}

namespace {
using P = PronounceWordsFindItemQuest;
constexpr std::pair<const char*, void (P::*)()> kReplayButtons[] = {
    {"PlayAgainOnButton1", &P::PlayAgainOnButton1},   {"PlayAgainOnButton2", &P::PlayAgainOnButton2},
    {"PlayAgainOnButton3", &P::PlayAgainOnButton3},   {"PlayAgainOnButton4", &P::PlayAgainOnButton4},
    {"PlayAgainOnButton5", &P::PlayAgainOnButton5},   {"PlayAgainOnButton6", &P::PlayAgainOnButton6},
    {"PlayAgainOnButton7", &P::PlayAgainOnButton7},   {"PlayAgainOnButton8", &P::PlayAgainOnButton8},
    {"PlayAgainOnButton9", &P::PlayAgainOnButton9},   {"PlayAgainOnButton10", &P::PlayAgainOnButton10},
    {"PlayAgainOnButton11", &P::PlayAgainOnButton11}, {"PlayAgainOnButton12", &P::PlayAgainOnButton12},
    {"PlayAgainOnButton13", &P::PlayAgainOnButton13}, {"PlayAgainOnButton14", &P::PlayAgainOnButton14}};
// Ties the table to kEntries: raising the limit without adding a replay button, or the reverse,
// stops the build.
static_assert(std::size(kReplayButtons) == P::kEntries);

// A lambda runs the registration during static initialisation, because the replay handlers are
// added in a loop, which a single chained expression could not hold.
const int reg = [] {
    auto b = pb::registerComponent<P>("PronounceWordsFindItemQuest")
                 .field("winningCarrier", &P::winningCarrier)
                 .field("wordsToPronounce", &P::wordsToPronounce)
                 .field("wordList", &P::wordList)
                 .field("itemIndex", &P::itemIndex)
                 .handler("CheckItemIndex", &P::CheckItemIndex)
                 .sequence("PlayWordCoroutine", &P::PlayWordCoroutine)
                 .sequence("CheckingIndex", &P::CheckingIndex);
    for (const auto& [name, handler] : kReplayButtons) b.handler(name, handler);
    return 0;
}();
}  // namespace
