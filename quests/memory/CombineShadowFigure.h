// CombineShadowFigure: a picture of the combine-shadow quests that the child drags onto its
// shadow (or, for ages 3-4, onto the picture with as many things). A press brings it over the
// other figures, a drag carries it at 70 % opacity so the shadow shows through, and where it is
// let go it stays, unless the slot under the finger is its own (CombineShadowNewSlots.h), which
// snaps it into place and locks it there. The figure carries its slot's tag ("ShadowREF3") and a
// collider over its rect, through which the slots see it.
#pragma once

#include "quests/common/DragItem.h"

class CombineShadowFigure : public DragItem {
public:
    static constexpr int kFrontPosition = 99;  // past the last figure: the last place
    static constexpr float kDragOpacity = 0.7f;

    void onCreated() override;

    // Placed for good: drawn solid again and no longer dragged.
    void lock();

protected:
    void pressed() override { bringToFront(kFrontPosition); }
    float dragOpacity() const override { return kDragOpacity; }
};
