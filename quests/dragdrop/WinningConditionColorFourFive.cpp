/*
 * Registers the six-part variant and writes the outcome of each check to its debug label, if one
 * is set.
 */
#include "quests/dragdrop/WinningConditionColorFourFive.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

void WinningConditionColorFourFive::shown(bool won) {
    if (pb::TextLabel* label = winTxtDebug.get()) label->text = won ? "WIIIIIIIN!" : "Not yet!";
}

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionColorFourFive>("WinningConditionColorFourFive");
    registerColorFields(b, std::make_index_sequence<WinningConditionColorFourFive::kParts>());
    // The label belongs to this variant alone, so it is added outside the shared registration.
    b.field("winTxtDebug", &WinningConditionColorFourFive::winTxtDebug);
    return 0;
}();
}  // namespace
