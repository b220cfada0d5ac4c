/*
 * Adds a hint and a raise on press to the shared drag behaviour. The hint's tween starts on the
 * first run, and a press hides the hint object.
 */
#include "quests/dragdrop/DragNDropMaze.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"

void DragNDropMaze::onFirstRun() {
    // The hint is optional; the item's own parts are fetched either way.
    if (pb::Object* hint = crusorIndicatorImage.get())
        pb::startTween(world(),
                       pb::anchoredY(*hint, kHintTop, kHintTime).pingPong(kHintBobs).ease(pb::Ease::InOutCirc));
    fetchOwnParts();
}

void DragNDropMaze::pressed() {
    // Last place is relative to the siblings, so it holds for any number of them, unlike a fixed
    // index.
    object().setAsLastSibling();
    if (pb::Object* hint = crusorIndicatorImage.get()) hint->setActive(false);
}

namespace {
const auto reg = pb::registerComponent<DragNDropMaze>("DragNDropMaze")
                     .field("canvas", &DragNDropMaze::canvas)
                     .field("rt", &DragNDropMaze::rectTransform)
                     .field("cg", &DragNDropMaze::canvasGroup)
                     .field("crusorIndicatorImage", &DragNDropMaze::crusorIndicatorImage);
}
