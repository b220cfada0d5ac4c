// The part of the window the world is drawn into. Whoever runs the world (the desktop
// backend, a headless runner, a test) provides one with world.provide<Screen>() and updates
// it when the window changes; without one the default 1280 x 800 viewport applies.
//
// Screen coordinates are window pixels with the origin at the lower-left, y up. The viewport
// may sit inside a larger window (letterboxing): `offset` is its lower-left corner.
#pragma once

#include "platform/core/Math.h"

namespace pb {

class World;

struct Screen {
    int width = 1280;
    int height = 800;
    Vec2 offset;
};

// The world's screen, or the default one when none is provided.
const Screen& screenOf(const World& world);

}  // namespace pb
