// A scene load in the background. The scene file is prepared (read and built) ahead of time, at
// the end of the frame in which the load was asked for; the scene then replaces the current one
// at the end of the first frame in which its activation is allowed. Activation is allowed unless
// the caller holds it back with allowActivation(false), which it does in the same frame.
#pragma once

#include "platform/scene/BuildTable.h"
#include "platform/scene/SceneLoader.h"

namespace pb {

class SceneLoad {
public:
    // 0 until the scene is prepared, 0.9 while it is held, 1 once the load is over.
    float progress() const;
    void allowActivation(bool allow) { allowed_ = allow; }
    bool activationAllowed() const { return allowed_; }
    // Over: the scene replaced the current one, or it could not be loaded (failed()).
    bool isDone() const { return state_ == State::done || state_ == State::failed; }
    bool failed() const { return state_ == State::failed; }
    const SceneEntry& scene() const { return entry_; }

private:
    friend class SceneManager;
    enum class State { requested, prepared, done, failed };
    State state_ = State::requested;
    bool allowed_ = true;
    SceneEntry entry_;
    SceneRoots roots_;
};

}  // namespace pb
