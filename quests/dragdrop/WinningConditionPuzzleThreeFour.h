// WinningConditionPuzzleThreeFour: the win of the four-piece jigsaw. Its per-frame check is
// CheckPuzzlePieces: 1.5 s after the board is full it reports the win to the story controller,
// and half a second later it ends every win sequence it still runs.
#pragma once

#include "platform/time/Sequence.h"
#include "quests/dragdrop/PuzzleWinCondition.h"

class WinningConditionPuzzleThreeFour : public PuzzleWinCondition {
public:
    static constexpr int kPieces = 4;
    static constexpr float kWinDelay = 1.5f;
    static constexpr float kSettleDelay = 0.5f;

    void onFrame() override;

    void CheckPuzzlePieces();
    pb::Sequence WinPromptWithDelay();
};
