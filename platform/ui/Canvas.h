// The root of a widget tree. A canvas is a widget of the reference size, 1920 x 1200 canvas
// units, that covers the camera's view: when created it moves its object to the centre of
// what "Main Camera" sees (in the plane z = 0) and scales it so that its height is the view's
// height (10/1200 world units per canvas unit with the usual camera). Widgets below it are
// placed in canvas units whatever the window size. The canvas lies in the world's plane
// rather than at the camera's depth, where sprites and colliders are; with an orthographic
// view the depth changes nothing on screen. The viewport is expected to have the camera's
// aspect (the backend letterboxes), so one scale factor holds for both axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pb {

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1920, 1200};

    // Screen pixels per canvas unit on the current screen (0.6667 on a 1280 x 800 viewport).
    // A pointer movement in pixels divided by it is a movement in canvas units.
    float scaleFactor() const;

    void onCreated() override;
};

}  // namespace pb
