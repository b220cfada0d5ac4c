/*
 * Restarts a ping-pong height tween at each activation, measured from a height that is remembered
 * once.
 */
#include "story/MoveTween.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

void MoveTween::onEnabled() {
    pb::Object& o = object();
    if (auto* tweens = world().service<pb::Tweens>(); tweens && bob_) tweens->cancel(bob_);
    // Later activations may find the prop mid-bob, say at 1.3 between 1 and 2, and put it back to
    // 1.
    if (restY_) {
        pb::Vec3 p = o.position();
        p.y = *restY_;
        o.setPosition(p);
    } else {
        restY_ = o.position().y;
    }
    bob_ = pb::startTween(world(), pb::worldY(o, movePos, kLegSeconds).pingPong());
}

namespace {
const auto reg = pb::registerComponent<MoveTween>("MoveTween").field("movePos", &MoveTween::movePos);
}
