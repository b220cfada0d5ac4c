/*
 * Hands the whole motion to one tween: three round trips of two 0.5 s legs, 3 s in all after the
 * delay. finalYPoint must be set before the first run.
 */
#include "story/CursorIndicatorHelp.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"

void CursorIndicatorHelp::onFirstRun() {
    pb::startTween(world(), pb::anchoredY(object(), finalYPoint, kLegSeconds)
                                .after(kDelay)
                                .pingPong(kRoundTrips)
                                .ease(pb::Ease::InOutCirc));
}

namespace {
const auto reg = pb::registerComponent<CursorIndicatorHelp>("CursorIndicatorHelp")
                     .field("finalYPoint", &CursorIndicatorHelp::finalYPoint);
}
