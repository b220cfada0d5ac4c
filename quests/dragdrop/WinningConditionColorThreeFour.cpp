/*
 * Connects the three-part picture to the shared colouring functions. The first run stores the
 * story controller, the swatch handlers load the brush, and the check passes parts, swatches and
 * controller on together. The methods read the references at each call, so a changed reference
 * takes effect at the next tap.
 */
#include "quests/dragdrop/WinningConditionColorThreeFour.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "quests/dragdrop/ColouringBoard.h"
#include "story/QuestSeam.h"

void WinningConditionColorThreeFour::onFirstRun() { winPRomptThreeFour = quest::findStoryController(world()); }

// Listed in number order, which must match parts(): index 0 is swatch 1 here and part 1 there.
std::array<pb::Object*, 3> WinningConditionColorThreeFour::swatches() const {
    return {refColorObj1ThreeFour.get(), refColorObj2ThreeFour.get(), refColorObj3ThreeFour.get()};
}

// A reference that is not set stays in the array as its own entry, so the parts after it do not
// move to another swatch's index.
std::array<pb::Object*, 3> WinningConditionColorThreeFour::parts() const {
    return {picturePartColorObj1ThreeFour.get(), picturePartColorObj2ThreeFour.get(),
            picturePartColorObj3ThreeFour.get()};
}

// Each swatch has a handler of its own without a parameter, so no index needs checking; the three
// differ only in the swatch they read.
void WinningConditionColorThreeFour::setBrushColor1ThreeFour() {
    colouring::loadBrush(brushColorObjThreeFour.get(), refColorObj1ThreeFour.get());
}
void WinningConditionColorThreeFour::setBrushColor2ThreeFour() {
    colouring::loadBrush(brushColorObjThreeFour.get(), refColorObj2ThreeFour.get());
}
void WinningConditionColorThreeFour::setBrushColor3ThreeFour() {
    colouring::loadBrush(brushColorObjThreeFour.get(), refColorObj3ThreeFour.get());
}

void WinningConditionColorThreeFour::CheckIfAllPartsAreColoredThreeFour() {
    // Parts go first and swatches second. Both arrays have the same element type, so the compiler
    // would not notice a swap. No callback is passed, since this variant shows nothing after a
    // check.
    colouring::checkParts(parts(), swatches(), winPRomptThreeFour.get());
}

namespace {
using W = WinningConditionColorThreeFour;
// The strings are the names under which the fields and handlers are registered, suffix included,
// so renaming a C++ member does not by itself change its registered name.
const auto reg = pb::registerComponent<W>("WinningConditionColorThreeFour")
                     .field("winPRomptThreeFour", &W::winPRomptThreeFour)
                     .field("refColorObj1ThreeFour", &W::refColorObj1ThreeFour)
                     .field("refColorObj2ThreeFour", &W::refColorObj2ThreeFour)
                     .field("refColorObj3ThreeFour", &W::refColorObj3ThreeFour)
                     .field("brushColorObjThreeFour", &W::brushColorObjThreeFour)
                     .field("picturePartColorObj1ThreeFour", &W::picturePartColorObj1ThreeFour)
                     .field("picturePartColorObj2ThreeFour", &W::picturePartColorObj2ThreeFour)
                     .field("picturePartColorObj3ThreeFour", &W::picturePartColorObj3ThreeFour)
                     .handler("setBrushColor1ThreeFour", &W::setBrushColor1ThreeFour)
                     .handler("setBrushColor2ThreeFour", &W::setBrushColor2ThreeFour)
                     .handler("setBrushColor3ThreeFour", &W::setBrushColor3ThreeFour)
                     .handler("CheckIfAllPartsAreColoredThreeFour", &W::CheckIfAllPartsAreColoredThreeFour);
}  // namespace
