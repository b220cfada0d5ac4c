// AgeVariants: on the root of a quest template, it turns on the variant of the child's age
// group when the copy is created. Each variant is a subtree authored inactive; only the chosen
// one is ever created and run, and lookups by name and tag see only it. Two age groups may
// name the same subtree. An age group outside 1 to 4 (none chosen, or a stale value) plays the
// 3-4 variant. A fresh copy (play again) chooses again.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class AgeVariants : public pb::Component {
public:
    // Ages 3-4, 4-5, 5-7 and 7+.
    pb::Ref<pb::Object> threeFour, fourFive, fiveSeven, sevenPlus;

    void onCreated() override;

    // The subtree for an age group (1 to 4; anything else is 1), or null when none is named.
    pb::Object* variantFor(int ageGroup) const;
};
