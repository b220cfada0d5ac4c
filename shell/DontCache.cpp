/*
 * Looks up the SpriteRenderer on the component's own object at each call and disables it; an
 * object without one stays unchanged.
 */
#include "shell/DontCache.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/SpriteRenderer.h"

void DontCache::DontDoThis() {
    if (auto* sprite = object().get<pb::SpriteRenderer>()) sprite->setEnabled(false);
}

namespace {
const auto reg = pb::registerComponent<DontCache>("DontCache")
                     .field("thisSprite", &DontCache::thisSprite)
                     .handler("DontDoThis", &DontCache::DontDoThis);
}
