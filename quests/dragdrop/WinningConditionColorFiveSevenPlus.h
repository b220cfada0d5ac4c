// WinningConditionColorFiveSevenPlus: the win of the ten-part colouring pictures (ages 5-7 and
// 7+), the shared check of WinningConditionColor.h over ten swatches and parts.
#pragma once

#include "quests/dragdrop/WinningConditionColor.h"

class WinningConditionColorFiveSevenPlus : public WinningConditionColor {
public:
    static constexpr int kParts = 10;

protected:
    int partCount() const override { return kParts; }
};
