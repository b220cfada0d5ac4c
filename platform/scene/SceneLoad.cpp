/*
 * Maps a load's state to a progress figure; a failed load also gives 1.
 */
#include "platform/scene/SceneLoad.h"

namespace pb {

float SceneLoad::progress() const {
    switch (state_) {
        case State::requested: return 0.0f;
        case State::prepared: return 0.9f;
        default: return 1.0f;
    }
}

}  // namespace pb
