// WinningConditionPuzzleSevenPlus: the win of the sixteen-piece jigsaw: 3 s after the board is
// full it reports the win to the story controller, with no text.
#pragma once

#include "platform/time/Sequence.h"
#include "quests/dragdrop/PuzzleWinCondition.h"

class WinningConditionPuzzleSevenPlus : public PuzzleWinCondition {
public:
    static constexpr int kPieces = 16;
    static constexpr float kWinDelay = 3;

    void onFrame() override;

    pb::Sequence WinPromptWithDelay();
};
