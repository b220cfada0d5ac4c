// MoveBrushWithMouse: keeps the brush picture of the colouring pictures at the pointer. Every
// frame, pressed or not, the pointer's screen position plus offset (pixels; z unused) is taken
// to the world through the camera on `cam` ("Main Camera", found when it first runs), at the
// depth of basisObj, and movinBrush is put there.
//
// The brush is only a picture: it must be no raycast target and have no collider, or it would
// take the taps meant for the swatches and the parts beneath the finger.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class MoveBrushWithMouse : public pb::Component {
public:
    pb::Ref<pb::Object> movinBrush;
    pb::Vec3 offset;
    pb::Ref<pb::Object> basisObj;
    pb::Ref<pb::Object> cam;

    void onFirstRun() override;
    void onFrame() override;
};
