// WinningConditionColorFourFive: the win of the six-part colouring picture (ages 4-5). Beside
// the shared check (WinningConditionColor.h) it shows the outcome of every check on its debug
// label winTxtDebug: "WIIIIIIIN!" on the win, "Not yet!" after any other part tap.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"
#include "quests/dragdrop/WinningConditionColor.h"

class WinningConditionColorFourFive : public WinningConditionColor {
public:
    static constexpr int kParts = 6;

    pb::Ref<pb::TextLabel> winTxtDebug;

protected:
    int partCount() const override { return kParts; }
    void shown(bool won) override;
};
