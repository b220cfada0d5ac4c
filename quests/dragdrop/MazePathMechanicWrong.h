// MazePathMechanicWrong: a block on a dead end of the maze. Touched by the cursor it only shows,
// telling the child this way leads nowhere; it never counts and stays touchable.
// TurnOffVisibilityWrong (a retry) fades it out again.
#pragma once

#include "quests/dragdrop/MazeBlock.h"

class MazePathMechanicWrong : public MazeBlock {
public:
    void TurnOffVisibilityWrong() { fadeTo(0); }

protected:
    void touched() override {}
};
