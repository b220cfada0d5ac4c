/*
 * Answers questions about an object by walking from it up to the root past its enabled groups. The
 * three queries share that walk and differ in the test they pass.
 */
#include "platform/ui/WidgetGroup.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerComponent<WidgetGroup>("WidgetGroup")
                     .field("alpha", &WidgetGroup::alpha)
                     .field("interactable", &WidgetGroup::interactable)
                     .field("blocksRaycasts", &WidgetGroup::blocksRaycasts);

// Stops at the first group for which `test` returns true; false means that none did.
template <class F>
bool anyGroup(const Object& o, F&& test) {
    for (const Object* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (auto* g = dynamic_cast<const WidgetGroup*>(c.get()); g && g->enabled() && test(*g)) return true;
    return false;
}
}  // namespace

float effectiveAlpha(const Object& o) {
    float a = 1;
    anyGroup(o, [&](const WidgetGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        // Never a match, so the walk reaches each group: 0.5 inside 0.5 gives 0.25.
        return false;
    });
    return a;
}

bool raycastBlocked(const Object& o) {
    return anyGroup(o, [](const WidgetGroup& g) { return !g.blocksRaycasts; });
}

bool interactableAt(const Object& o) {
    return !anyGroup(o, [](const WidgetGroup& g) { return !g.interactable; });
}

}  // namespace pb
