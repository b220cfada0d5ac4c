// Display settings the game sets and the front end honours: the target frame rate and
// whether the screen must stay awake. One per world (the engine provides it).
#pragma once

namespace pb {

struct Display {
    int targetFrameRate = 30;
    bool keepAwake = false;
};

}  // namespace pb
