/*
 * Fills one gap of a sum. A piece handed over by takeRelease is moved to the snap target and then
 * goes through snapped, which marks the slot solved, raises the shared count and requests the
 * delayed check. The solved flag is what keeps a later release from counting again.
 */
#include "quests/dragdrop/MathSlotDrop.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "quests/dragdrop/WinningConditionMathFourFive.h"

void MathSlot::onCreated() {
    DropSlot::onCreated();
    // The label starts empty so that the answer is not readable before the gap is solved.
    if (pb::TextLabel* text = slotTxtObj.get()) text->text.clear();
}

void MathSlot::left() {
    if (!kind().logsCountWhenLeft) return;
    if (auto* win = pb::componentOn<WinningConditionMathFourFive>(WinningCarrier.get()))
        pb::log::info("{}", win->correctAnswers);
}

void MathSlot::takeRelease(pb::Object& item) {
    // Without the second test, another release of the same piece would raise correctAnswers from 1
    // to 2 for a single gap.
    if (!isItMatchig || placedCorrectly) return;
    item.setAnchoredPosition(snapTarget());
    snapped(item);
}

void MathSlot::snapped(pb::Object&) {
    placedCorrectly = true;
    pb::log::info("True");
    if (pb::AudioSource* cheer = cheerHolder.get()) cheer->play();
    auto* win = pb::componentOn<WinningConditionMathFourFive>(WinningCarrier.get());
    // Without a win condition the slot is still marked solved and cheers, but the piece stays
    // visible and no answer is written.
    if (!win) return;
    win->correctAnswers += 1;
    if (pb::Object* p = piece.get()) p->setActive(false);
    if (pb::TextLabel* text = slotTxtObj.get()) {
        text->text = slotText;
        text->color = kSolvedColour;
    }
    win->CheckAnswersWithDelay();
}

namespace {

template <size_t... I>
int registerSlots(std::index_sequence<I...>) {
    (pb::registerComponent<MathSlotDropOf<int(I) + 1>>(kMathSlots[I].component)
         .field(kMathSlots[I].flag, &MathSlot::placedCorrectly)
         .field("isItMatchig", MathSlot::kMatchField)
         .field("cheerHolder", &MathSlot::cheerHolder)
         .field("WinningCarrier", &MathSlot::WinningCarrier)
         .field("piece", &MathSlot::piece)
         .field("slotTxtObj", &MathSlot::slotTxtObj)
         .field("slotText", &MathSlot::slotText),
     ...);
    return 0;
}

const int reg = registerSlots(std::make_index_sequence<kMathSlots.size()>());

}  // namespace
