// Splash: the opening picture. When created it sets the camera's aspect ratio and keeps the
// screen awake for the rest of the run; then it stays opaque for 0.5 s, fades out over 1 s
// (the alpha of its sprite's tint follows the time left, the hue stays) and loads the scene
// `levelNum` once the time is up. The load is asked for once: it takes effect at the end of
// the frame, and asking again until then would only repeat it.
#pragma once

#include "platform/core/Component.h"

class Splash : public pb::Component {
public:
    static constexpr float kAspect = 1.6f;

    int levelNum = 0;
    float life = 1.5f;

    void onCreated() override;
    void onFrame() override;

private:
    bool loading_ = false;
};
