/*
 * Raises a number piece on a press and settles it on release. The match flag of its own slot
 * decides the outcome: either the slot takes over the piece's position and state, or the piece
 * tweens back to its anchored start.
 */
#include "quests/dragdrop/DragNDropMathPiece.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void MathPiece::onCreated() { fetchOwnParts(); }

void MathPiece::onColliderPressed() { pb::log::info("MOUSE IS DOWN Down"); }

void MathPiece::pressed() {
    m_IndexNumber = kFrontPosition;
    bringToFront(m_IndexNumber);
}

void MathPiece::dragEnded() {
    MathSlot* own = slotComponent();
    if (!own) return;
    if (own->matching()) {
        // The slot ignores this call once it is solved, so a piece it has already taken is not
        // counted twice. Returning here also keeps the fly-back tween from pulling the piece out
        // again.
        own->takeRelease(object());
        return;
    }
    pb::startTween(world(), pb::anchoredPosition(object(), originPoint.xy(), kFlyBackTime).ease(pb::Ease::InOutQuart));
}

namespace {

template <class Piece>
void registerPiece(const char* name) {
    pb::registerComponent<Piece>(name)
        .field("m_IndexNumber", &MathPiece::m_IndexNumber)
        .field("canvas", &MathPiece::canvas)
        .field("rectTransform", &MathPiece::rectTransform)
        .field("canvasGroup", &MathPiece::canvasGroup)
        .field("slot", &MathPiece::slot)
        .field("originPoint", &MathPiece::originPoint);
}

// registerPiece returns nothing, so the comma expression ends in 0 to give the constant a value.
const int reg = (registerPiece<DragNDropMathPiece>("DragNDropMathPiece"),
                 registerPiece<DragNDropMathPiece2>("DragNDropMathPiece2"), 0);

}  // namespace
