// DragNDropPuzzlePiece: a loose piece of the jigsaw picture. A press brings it to the front of
// its layer (child position 16, the last place with 16 pieces or fewer), a drag carries it at
// 30 % opacity, and where it is let go it stays, unless the slot under the finger is its own
// (PuzzleSlotDrop.h), which snaps it into place. The piece carries the tag of its slot
// ("PuzzlePiece7") and a collider over its rect, through which the slots see it.
#pragma once

#include "quests/common/DragItem.h"

class DragNDropPuzzlePiece : public DragItem {
public:
    static constexpr int kFrontPosition = 16;
    static constexpr float kDragOpacity = 0.3f;

    int m_IndexNumber = 0;

    void onCreated() override;

protected:
    void pressed() override;
    float dragOpacity() const override { return kDragOpacity; }
};
