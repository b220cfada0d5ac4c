// PronounceWordsFindItemQuest: the word list of the find-items quest. When the quest opens it
// reads the words out one after another, each pulsing while it is spoken, and then lets the
// win condition on winningCarrier switch the items on (4 s, 1.5 s per word, 1.5 s more). A found
// item's entry of wordList fades out 0.3 s after the tap (CheckingIndex, after SetItemIndex wrote
// itemIndex); the replay buttons say their word again at any time, without the pulse. Entry
// k - 1 belongs to item k; fourteen entries at most can be faded or replayed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class WidgetGroup;
}  // namespace pb

class PronounceWordsFindItemQuest : public pb::Component {
public:
    static constexpr int kEntries = 14;
    static constexpr float kFirstWait = 4, kPerWord = 1.5f, kPulse = 0.5f, kPulseScale = 1.5f;
    static constexpr float kBeforeTrigger = 1, kBeforeColliders = 0.5f;
    static constexpr float kFadeDelay = 0.3f, kFadeTime = 1;

    pb::Ref<pb::Object> winningCarrier;
    std::vector<pb::Ref<pb::Object>> wordsToPronounce;
    std::vector<pb::Ref<pb::WidgetGroup>> wordList;
    int itemIndex = 0;

    void onFirstRun() override;

    void CheckItemIndex();
    pb::Sequence PlayWordCoroutine();
    pb::Sequence CheckingIndex();

    // Replay button k says word k.
    void PlayAgainOnButton1() { playAgain(1); }
    void PlayAgainOnButton2() { playAgain(2); }
    void PlayAgainOnButton3() { playAgain(3); }
    void PlayAgainOnButton4() { playAgain(4); }
    void PlayAgainOnButton5() { playAgain(5); }
    void PlayAgainOnButton6() { playAgain(6); }
    void PlayAgainOnButton7() { playAgain(7); }
    void PlayAgainOnButton8() { playAgain(8); }
    void PlayAgainOnButton9() { playAgain(9); }
    void PlayAgainOnButton10() { playAgain(10); }
    void PlayAgainOnButton11() { playAgain(11); }
    void PlayAgainOnButton12() { playAgain(12); }
    void PlayAgainOnButton13() { playAgain(13); }
    void PlayAgainOnButton14() { playAgain(14); }

private:
    // Says word `k` (from 1); nothing when the list has no word there.
    void playAgain(int k);
};
