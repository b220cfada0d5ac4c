/*
 * Leaves the dragging to DragItem and adds the fetching of parts, the press and the lock, which
 * touches the group's opacity but not its raycast setting.
 */
#include "quests/memory/DragNDropForConnectShadows.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void DragNDropForConnectShadows::onFirstRun() { fetchOwnParts(); }

void DragNDropForConnectShadows::pressed() { object().setAsLastSibling(); }

void DragNDropForConnectShadows::lockInPlace() {
    setEnabled(false);
    if (pb::WidgetGroup* group = canvasGroup.get()) group->alpha = 1;
}

namespace {
// The inherited rectTransform and canvasGroup are published as rt and cg here, unlike in
// CombineShadowFigure, so scene data has to use these names.
const auto reg = pb::registerComponent<DragNDropForConnectShadows>("DragNDropForConnectShadows")
                     .field("canvas", &DragNDropForConnectShadows::canvas)
                     .field("rt", &DragNDropForConnectShadows::rectTransform)
                     .field("cg", &DragNDropForConnectShadows::canvasGroup)
                     .field("m_NumberOfStuffInCanvas", &DragNDropForConnectShadows::m_NumberOfStuffInCanvas);
}
