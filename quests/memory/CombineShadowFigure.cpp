/*
 * Fetches its parts on creation and lets its slot end the dragging for good: lock() first makes
 * the widget group solid and pointer-blocking again, then disables the component, so the figure
 * stays where the slot put it.
 */
#include "quests/memory/CombineShadowFigure.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void CombineShadowFigure::onCreated() { fetchOwnParts(); }

void CombineShadowFigure::lock() {
    // The drop comes before the drag's end, which a disabled figure no longer sees.
    if (pb::WidgetGroup* group = canvasGroup.get()) {
        group->blocksRaycasts = true;
        group->alpha = 1;
    }
    setEnabled(false);
}

namespace {
const auto reg = pb::registerComponent<CombineShadowFigure>("CombineShadowFigure")
                     .field("canvas", &CombineShadowFigure::canvas)
                     .field("rectTransform", &CombineShadowFigure::rectTransform)
                     .field("canvasGroup", &CombineShadowFigure::canvasGroup);
}
