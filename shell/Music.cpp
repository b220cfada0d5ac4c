/*
 * On creation, looks among the world's roots for an earlier kept object with the same component,
 * then either removes its own object or marks it to be kept.
 */
#include "shell/Music.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

void Music::onCreated() {
    pb::World& w = world();
    // Surviving objects are roots (keepAcrossLoads moves them there).
    for (const auto& root : w.roots()) {
        pb::Object* o = root.get();
        if (o != &object() && !o->destroyed() && w.keptAcrossLoads(o) && o->get<Music>()) {
            w.destroy(&object());
            return;
        }
    }
    w.keepAcrossLoads(&object());
}

namespace {
const auto reg = pb::registerComponent<Music>("Music");
}
