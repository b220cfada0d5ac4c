/*
 * Converts between screen pixels and world units by way of fractions of the viewport. The member
 * conversions take the rectangle from view() and the Screen from the object's world, then pass
 * both to the static versions, which do the arithmetic.
 */
#include "platform/ui/Camera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace pb {

namespace {
const auto reg = registerComponent<Camera>("Camera")
                     .field("orthographicSize", &Camera::orthographicSize)
                     .field("aspect", &Camera::aspect);

// An object outside any world gets a default Screen, so callers can always use the reference.
const Screen& screenFor(const Component& c) {
    static const Screen fallback;
    const World* w = c.object().world();
    return w ? screenOf(*w) : fallback;
}

// A zero-sized viewport (a minimised window) must not divide by zero.
Vec2 viewportSize(const Screen& s) { return {float(std::max(s.width, 1)), float(std::max(s.height, 1))}; }
}  // namespace

Camera* Camera::main(World& world) {
    Object* o = world.find("Main Camera");
    return o ? o->get<Camera>() : nullptr;
}

Rect Camera::view() const {
    // The defaults, 5 and 1.6, give a half size of 8 x 5 and so a view of 16 x 10 units.
    const Vec2 half{orthographicSize * aspect, orthographicSize};
    return {object().position().xy() - half, half * 2.0f};
}

Rect Camera::defaultView() {
    const Vec2 half{kDefaultSize * kDefaultAspect, kDefaultSize};
    return {Vec2{} - half, half * 2.0f};
}

Vec3 Camera::screenToWorld(Vec2 screenPx, float z) const {
    return screenToWorld(screenPx, view(), screenFor(*this), z);
}

Vec2 Camera::worldToScreen(Vec3 worldPos) const { return worldToScreen(worldPos, view(), screenFor(*this)); }

Vec3 Camera::screenToWorld(Vec2 screenPx, const Rect& view, const Screen& screen, float z) {
    const Vec2 px = screenPx - screen.offset;
    const Vec2 vp = viewportSize(screen);
    // y is not flipped. In the default view, pixel (320, 200) of a 1280 x 800 viewport without
    // offset maps to (-4, -2.5).
    return {view.min + view.size * Vec2{px.x / vp.x, px.y / vp.y}, z};
}

Vec2 Camera::worldToScreen(Vec3 worldPos, const Rect& view, const Screen& screen) {
    const Vec2 uv{(worldPos.x - view.min.x) / view.size.x, (worldPos.y - view.min.y) / view.size.y};
    return screen.offset + viewportSize(screen) * uv;
}

}  // namespace pb
