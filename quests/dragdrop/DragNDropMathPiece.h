// The number pieces of the sums quest: DragNDropMathPiece belongs with a MathSlotDrop,
// DragNDropMathPiece2 with a MathSlotDrop2 (`slot`). A press brings the piece to the front (child
// position 16), a drag carries it at 30 % opacity, and when it is let go it flies back to
// `originPoint` over 0.5 s unless its slot matches it; then the slot takes it, wherever the
// finger was (MathSlotDrop.h). Wrong pieces carry no tag, so their slot never matches them.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"
#include "quests/common/DragItem.h"
#include "quests/dragdrop/MathSlotDrop.h"

class MathPiece : public DragItem, public pb::ColliderPointerHandler {
public:
    static constexpr int kFrontPosition = 16;
    static constexpr float kDragOpacity = 0.3f;
    static constexpr float kFlyBackTime = 0.5f;

    int m_IndexNumber = 0;
    pb::Ref<pb::Object> slot;
    pb::Vec3 originPoint;

    void onCreated() override;
    void onColliderPressed() override;

protected:
    // The slot component on `slot` that this piece reads.
    virtual MathSlot* slotComponent() const = 0;

    void pressed() override;
    float dragOpacity() const override { return kDragOpacity; }
    void dragEnded() override;
};

template <class Slot>
class DragNDropMathPieceFor : public MathPiece {
protected:
    MathSlot* slotComponent() const override { return pb::componentOn<Slot>(slot.get()); }
};

using DragNDropMathPiece = DragNDropMathPieceFor<MathSlotDrop>;
using DragNDropMathPiece2 = DragNDropMathPieceFor<MathSlotDrop2>;
