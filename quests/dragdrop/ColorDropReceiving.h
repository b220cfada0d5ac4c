// ColorDropReceiving: a target of the colour mixing. A drop of paint let go over it (the object
// tagged "ColorDropRed", see ColorDropGathering.h) is taken away, and the image of
// referenceColor shows the mixed colour, violet. "Dropped" is written for anything dropped.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pb {
class Object;
}

class ColorDropReceiving : public pb::Component, public pb::DropHandler {
public:
    static constexpr pb::Color kViolet{0.5f, 0, 1, 1};

    pb::Ref<pb::Object> colorDrop;
    pb::Ref<pb::Object> referenceColor;

    void onFirstRun() override;
    void onDrop(pb::PointerEvent& e) override;
};
