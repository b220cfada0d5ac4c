// The orthographic camera that shows the 2D world, and the conversions between screen
// pixels and world units through it. The camera looks along +z without rotation; what it
// sees is a rectangle centred on its x, y, `orthographicSize` high on either side of the
// centre and `aspect` times as wide as high. That rectangle fills the Screen viewport.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pb {

struct Screen;

class Camera : public Component {
public:
    static constexpr float kDefaultSize = 5;
    static constexpr float kDefaultAspect = 1.6f;

    float orthographicSize = kDefaultSize;  // half of the visible height, world units
    float aspect = kDefaultAspect;          // visible width / height

    // The camera of the active object named "Main Camera", if any.
    static Camera* main(World& world);

    // The visible world rectangle.
    Rect view() const;
    // Through the world's Screen; the world point lies in the plane z.
    Vec3 screenToWorld(Vec2 screenPx, float z = 0) const;
    Vec2 worldToScreen(Vec3 worldPos) const;

    // The same mappings for any view rectangle, for code that must work without a camera.
    static Rect defaultView();
    static Vec3 screenToWorld(Vec2 screenPx, const Rect& view, const Screen& screen, float z = 0);
    static Vec2 worldToScreen(Vec3 worldPos, const Rect& view, const Screen& screen);
};

}  // namespace pb
