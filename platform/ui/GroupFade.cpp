#include "platform/ui/GroupFade.h"

#include "platform/core/Object.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

Tween groupAlpha(WidgetGroup& group, float to, float seconds) {
    // The group dies with its object, which is the tween's target: the lambdas never outlive it.
    return tweenValue(
        group.object(), [&group] { return Vec3(group.alpha, 0, 0); }, [&group](Vec3 v) { group.alpha = v.x; },
        Vec3(to, 0, 0), seconds);
}

}  // namespace pb
