// MoveTween: a page prop that bobs. Each time it becomes active it rises (or sinks) to the
// world height `movePos` over 2 s and comes back, for as long as it lives. A new activation
// starts the bob again from where the first one rested, so bobs never pile up.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/time/Tween.h"

class MoveTween : public pb::Component {
public:
    static constexpr float kLegSeconds = 2;

    float movePos = 0;

    MoveTween() = default;
    // A copy bobs on its own: the tween and the resting height belong to the original.
    MoveTween(const MoveTween& o) : Component(o), movePos(o.movePos) {}

    void onEnabled() override;

private:
    pb::TweenId bob_ = 0;
    std::optional<float> restY_;
};
