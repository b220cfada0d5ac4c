/*
 * Looks up a world's Screen service, with one shared default behind it.
 */
#include "platform/ui/Screen.h"

#include "platform/core/World.h"

namespace pb {

const Screen& screenOf(const World& world) {
    // Static because a reference to it is returned.
    static const Screen fallback;
    const Screen* s = world.service<Screen>();
    return s ? *s : fallback;
}

}  // namespace pb
