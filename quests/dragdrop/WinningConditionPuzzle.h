// WinningConditionPuzzle: the win of the twelve-piece jigsaw. In the frame in which the board
// is full it shows "Bravo!!" in `winingTxt` (hidden until then), and 3 s later it reports the
// win to the story controller.
#pragma once

#include "platform/time/Sequence.h"
#include "quests/dragdrop/PuzzleWinCondition.h"

namespace pb {
class TextLabel;
}

class WinningConditionPuzzle : public PuzzleWinCondition {
public:
    static constexpr int kPieces = 12;
    static constexpr float kWinDelay = 3;
    static constexpr const char* kCheer = "Bravo!!";

    pb::Ref<pb::TextLabel> winingTxt;

    void onFirstRun() override;
    void onFrame() override;

    pb::Sequence WinPromptWithDelay();
};
