/*
 * Switches on one of four objects by age group when the component is created. The other three are
 * not touched and keep the active state they were authored with.
 */
#include "quests/common/AgeVariants.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "story/QuestSeam.h"

pb::Object* AgeVariants::variantFor(int ageGroup) const {
    // The order must follow the group numbers, 1 to 4.
    const std::array<const pb::Ref<pb::Object>*, 4> byAge = {&threeFour, &fourFive, &fiveSeven, &sevenPlus};
    // Group 3 gives index 2, fiveSeven; a number outside 1 to 4, such as 0 or 5, falls back to
    // threeFour.
    const int index = ageGroup >= 1 && ageGroup <= 4 ? ageGroup - 1 : 0;
    return byAge[size_t(index)]->get();
}

void AgeVariants::onCreated() {
    if (pb::Object* chosen = variantFor(quest::ageGroup())) chosen->setActive(true);
}

namespace {
const auto reg = pb::registerComponent<AgeVariants>("AgeVariants")
                     .field("threeFour", &AgeVariants::threeFour)
                     .field("fourFive", &AgeVariants::fourFive)
                     .field("fiveSeven", &AgeVariants::fiveSeven)
                     .field("sevenPlus", &AgeVariants::sevenPlus);
}  // namespace
