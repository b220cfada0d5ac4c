/*
 * Fits a widget of fixed size to the camera's view on creation, and later measures how many screen
 * pixels one of its units covers.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Screen.h"

namespace pb {

namespace {
const auto reg = registerComponent<Canvas>("Canvas");

Rect viewOf(World* world) {
    Camera* cam = world ? Camera::main(*world) : nullptr;
    return cam ? cam->view() : Camera::defaultView();
}
}  // namespace

void Canvas::onCreated() {
    Object& o = object();
    WidgetRect& r = o.makeWidget();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = kReferenceSize;
    const Rect view = viewOf(o.world());
    const float scale = view.size.y / kReferenceSize.y;
    o.setLocalScale({scale, scale, scale});
    o.setPosition({view.center(), 0});
}

float Canvas::scaleFactor() const {
    World* world = object().world();
    const Rect view = viewOf(world);
    const float pixelsPerWorldUnit = float(world ? screenOf(*world).height : Screen{}.height) / view.size.y;
    const Mat4 m = object().worldMatrix();
    // Elements 4 to 6 hold the transformed local y axis, whose length is the scale along y. A
    // scale of 10/1200 under 80 pixels per world unit gives 0.6667.
    const float worldUnitsPerCanvasUnit = Vec3{m.m[4], m.m[5], m.m[6]}.length();
    return pixelsPerWorldUnit * worldUnitsPerCanvasUnit;
}

}  // namespace pb
