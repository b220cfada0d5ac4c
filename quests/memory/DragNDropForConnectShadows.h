// DragNDropForConnectShadows: a figure of the shadow matching quest, to be dragged onto its
// shadow (DropLockCombineShadow.h). A press brings it over its siblings, a drag carries it at
// half opacity, and where it is let go it stays, unless its own shadow snaps it into place.
//
// It starts switched off: its slot lets it be dragged after a short delay. Once its slot has
// taken it, lockInPlace() switches it off for good and shows it whole (the drag's end, which
// restores the opacity, is never delivered to a switched-off component). A locked figure still
// lets the pointer through, so another figure let go over it lands on the shadow beneath.
#pragma once

#include "quests/common/DragItem.h"

class DragNDropForConnectShadows : public DragItem {
public:
    static constexpr float kDragOpacity = 0.5f;

    // Kept for the scenes that set it; nothing reads it.
    int m_NumberOfStuffInCanvas = 0;

    void onFirstRun() override;

    void lockInPlace();

protected:
    void pressed() override;
    float dragOpacity() const override { return kDragOpacity; }
};
