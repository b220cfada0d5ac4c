#include "story/StarRandomPos.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

void StarRandomPos::onFirstRun() {
    auto* random = world().service<pb::Random>();
    if (!random) return;
    const float x = random->range(3.5f, 5.0f);
    // The integer range includes its first bound and excludes its second, also when they come
    // reversed: (3, -3) gives -2 to 3, so the top height 3 is possible and -3 is not.
    const int y = random->range(3, -3);
    randomPos = {x, static_cast<float>(y)};
    object().setPosition({randomPos.x, randomPos.y, 0});
}

namespace {
const auto reg =
    pb::registerComponent<StarRandomPos>("StarRandomPos").field("randomPos", &StarRandomPos::randomPos);
}
