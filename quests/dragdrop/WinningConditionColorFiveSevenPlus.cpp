/*
 * Registers the ten-part variant during static initialisation, with its swatches, parts and brush
 * handlers numbered from 1 to 10.
 */
#include "quests/dragdrop/WinningConditionColorFiveSevenPlus.h"

#include <utility>

#include "platform/core/Registry.h"

namespace {
const int reg = [] {
    auto b = pb::registerComponent<WinningConditionColorFiveSevenPlus>("WinningConditionColorFiveSevenPlus");
    registerColorFields(b, std::make_index_sequence<WinningConditionColorFiveSevenPlus::kParts>());
    return 0;
}();
}  // namespace
