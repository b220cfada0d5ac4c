/*
 * Gives all the slot components one behaviour, with their differences read from the table row that
 * kind() returns. On a matching drop snapped() locks the figure and sets placedCorrectly;
 * dropFinished() then runs the quest's win test. That order matters, because the test reads the
 * flag and would miss the last figure otherwise. The templates at the end register one component
 * for each row.
 */
#include "quests/memory/CombineShadowNewSlots.h"

#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "quests/memory/CombineShadowFigure.h"
#include "quests/memory/WinningConditionCombineShadowNewFourFive.h"
#include "quests/memory/WinningConditionCombineShadowNewThreeFour.h"

void CombineShadowNewSlot::snapped(pb::Object& item) {
    // A placed figure stays on its shadow: the slot would count it on after it was dragged away.
    if (auto* figure = item.get<CombineShadowFigure>()) figure->lock();
    placedCorrectly = true;
    pb::log::info(std::string(kind().flagLine) + "True");
    if (!kind().cheers) return;
    if (auto* cheer = pb::componentOn<pb::AudioSource>(cheerVO.get())) cheer->play();
}

void CombineShadowNewSlot::dropFinished() {
    // The row's quest decides which win component is looked for; a carrier without it ends the
    // drop with no test.
    pb::Object* carrier = winningCarrier.get();
    switch (kind().quest) {
        case CombineShadowQuest::ThreeFour:
            if (auto* win = pb::componentOn<WinningConditionCombineShadowNewThreeFour>(carrier))
                win->CheckIfShadowsArePlacedCorrectly();
            break;
        case CombineShadowQuest::FourFive:
            if (auto* win = pb::componentOn<WinningConditionCombineShadowNewFourFive>(carrier))
                win->CheckIfShadowsArePlacedCorrectly();
            break;
    }
}

void CombineShadowNewSlot::note(Moment m) const {
    switch (kind().lines) {
        case CombineShadowLines::None: return;
        case CombineShadowLines::First: DropSlot::note(m); return;
        case CombineShadowLines::Later:
            // These rows differ from First just in the text for entering, so the other moments go
            // to the base class.
            if (m != Moment::Entered) {
                DropSlot::note(m);
                return;
            }
            pb::log::info("Is inside if the slot");
            pb::log::info(isItMatchig ? "2nd shadow MATCHING" : " 2nd shadow  Not MATCHING");
            return;
    }
}

namespace {

// Each component name is bound to its own C++ type, so Row has to be a template argument and not a
// loop variable. The one member placedCorrectly is published under a different name by row: row 2
// calls it ThirdShadowPlacedCorrectly.
template <int Row>
int registerSlot() {
    const CombineShadowSlotKind& k = kCombineShadowNewSlots[Row];
    auto r = pb::registerComponent<CombineShadowNewDrop<Row>>(k.component)
                 .field(k.flag, &CombineShadowNewSlot::placedCorrectly)
                 .field("isItMatchig", CombineShadowNewSlot::matchField())
                 .field("winningCarrier", &CombineShadowNewSlot::winningCarrier);
    // Rows that do not cheer have no such field, and snapped() returns before reading it there.
    if (k.cheers) r.field("cheerVO", &CombineShadowNewSlot::cheerVO);
    return 0;
}

// The sum of zeros is only a way to call registerSlot for every index. The operands of + have no
// fixed order of evaluation, so no row may rely on another being registered first.
template <size_t... I>
int registerSlots(std::index_sequence<I...>) {
    return (registerSlot<int(I)>() + ...);
}

const int reg = registerSlots(std::make_index_sequence<kCombineShadowNewSlots.size()>());

}  // namespace
