// ApplicationSet: fixes the frame rate of the whole run at 30 frames per second and keeps the
// screen from dimming or sleeping while the book runs, when its object is created (the front end
// honours the world's Display settings).
#pragma once

#include "platform/core/Component.h"

class ApplicationSet : public pb::Component {
public:
    static constexpr int kFrameRate = 30;

    void onCreated() override;
};
