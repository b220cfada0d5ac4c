// MazePathMechanic: a block on the correct path of the maze. Touched by the cursor, it shows,
// adds one to the count of the WinningConditionMaze on `WinningCarrier` and switches its own
// trigger off, so it counts once a try; then it asks the judge whether the path is done.
// TurnOffVisibilityRight (a retry) fades it out again; the retry switches its trigger back on.
#pragma once

#include "platform/core/Ref.h"
#include "quests/dragdrop/MazeBlock.h"

namespace pb {
class Object;
}

class MazePathMechanic : public MazeBlock {
public:
    pb::Ref<pb::Object> WinningCarrier;

    void TurnOffVisibilityRight();

protected:
    void touched() override;
};
