// Widget groups: settings that hold for a whole subtree of widgets. Opacity multiplies down
// through nested groups; a non-interactable group makes the buttons and input fields below
// it ignore the pointer; a group that does not block raycasts makes everything below it
// invisible to the pointer (a dragged item lets the slot under it receive the drop).
// Only enabled groups count.
#pragma once

#include "platform/core/Component.h"

namespace pb {

class Object;

class WidgetGroup : public Component {
public:
    float alpha = 1;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The product of the opacities of the groups on the object and its ancestors.
float effectiveAlpha(const Object& o);
// True when a group on the object or an ancestor lets the pointer through (no hits here).
bool raycastBlocked(const Object& o);
// False when a group on the object or an ancestor is not interactable.
bool interactableAt(const Object& o);

}  // namespace pb
