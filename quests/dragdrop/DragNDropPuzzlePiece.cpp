/*
 * Fetches the piece's own parts on creation and raises it to a fixed child position on each press.
 * It has no release step of its own, since snapping belongs to the slot.
 */
#include "quests/dragdrop/DragNDropPuzzlePiece.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void DragNDropPuzzlePiece::onCreated() { fetchOwnParts(); }

void DragNDropPuzzlePiece::pressed() {
    // Each press overwrites this registered field, so a value set beforehand does not choose the
    // position.
    m_IndexNumber = kFrontPosition;
    bringToFront(m_IndexNumber);
}

namespace {
const auto reg = pb::registerComponent<DragNDropPuzzlePiece>("DragNDropPuzzlePiece")
                     .field("m_IndexNumber", &DragNDropPuzzlePiece::m_IndexNumber)
                     .field("canvas", &DragNDropPuzzlePiece::canvas)
                     .field("rectTransform", &DragNDropPuzzlePiece::rectTransform)
                     .field("canvasGroup", &DragNDropPuzzlePiece::canvasGroup);
}
