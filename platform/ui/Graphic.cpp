/*
 * Supplies the default hit test, which fails for objects that are not widgets, and the draw
 * colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Object.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {
const auto reg =
    registerComponent<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}  // namespace

bool Graphic::hitTest(Vec2 localPoint) const {
    return object().isWidget() && object().localRect().contains(localPoint);
}

Color Graphic::drawColor() const {
    Color c = color;
    // The group opacity goes into the copy, so the stored colour keeps its own alpha.
    c.a *= effectiveAlpha(object());
    return c;
}

}  // namespace pb
