// FindDiffWinCondition: what the four find-the-differences win conditions share. The mechanics
// on the differences raise itemFindCount; the variant decides when the count wins, and its win
// sequence WinPromtpWithDelay waits the variant's delay before it reports the win to the story
// controller kept in winPRompt. The sequence ends with the quest copy.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/time/Sequence.h"
#include "platform/ui/TextLabel.h"

namespace pb {
class Object;
}

class FindDiffWinCondition : public pb::Component {
public:
    pb::Ref<pb::Object> winPRompt;
    int itemFindCount = 0;
    pb::Ref<pb::TextLabel> itemCountDebug;

    pb::Sequence WinPromtpWithDelay();

protected:
    explicit FindDiffWinCondition(float winDelay) : winDelay_(winDelay) {}

    // The child's name defaults to the placeholder while none was entered.
    static void defaultChildName();
    void findStoryController();
    void writeCounter(const std::string& text);
    // Shows or hides the object of `label`; nothing when it is unset.
    static void show(const pb::Ref<pb::TextLabel>& label, bool on);

private:
    float winDelay_;
};

// Registers the shared fields and the win sequence on a variant W.
template <class W>
void registerFindDiffBase(pb::ClassBuilder<W>& b) {
    b.field("winPRompt", &FindDiffWinCondition::winPRompt)
        .field("itemFindCount", &FindDiffWinCondition::itemFindCount)
        .field("itemCountDebug", &FindDiffWinCondition::itemCountDebug)
        .sequence("WinPromtpWithDelay", &FindDiffWinCondition::WinPromtpWithDelay);
}
