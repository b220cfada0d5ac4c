/*
 * Loads the brush from a numbered swatch and hands the variant's parts and swatches to the shared
 * completion check.
 */
#include "quests/dragdrop/WinningConditionColor.h"

#include "platform/core/Object.h"
#include "quests/dragdrop/ColouringBoard.h"
#include "story/QuestSeam.h"

void WinningConditionColor::onFirstRun() { winPRompt = quest::findStoryController(world()); }

void WinningConditionColor::setBrushColor(int k) {
    // partCount() is the limit, not the table size: in a six-part variant k = 7 is ignored.
    if (k < 1 || k > partCount()) return;
    colouring::loadBrush(brushColorObj.get(), (this->*kSwatchFields[size_t(k - 1)]).get());
}

void WinningConditionColor::CheckIfAllPartsAreColored() {
    std::vector<pb::Object*> parts, swatches;
    // Unset references are pushed too, so part k and swatch k keep the same index.
    for (size_t k = 0; k < size_t(partCount()); ++k) {
        parts.push_back((this->*kPartFields[k]).get());
        swatches.push_back((this->*kSwatchFields[k]).get());
    }
    colouring::checkParts(parts, swatches, winPRompt.get(), [this](bool won) { shown(won); });
}
