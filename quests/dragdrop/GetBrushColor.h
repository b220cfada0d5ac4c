// The part-tap components of the colouring pictures: GetBrushColorThreeFour, GetBrushColorFourFive
// and GetBrushColorFiveSevenPlus, one on each part of the picture, beside its image and its
// polygon collider (the part's outline). A press on the collider writes "HUSTON WE HAVE
// LANDED", paints the part in the tint of brushColorObj's image and runs the completion check
// of the variant's win condition on referenceColor. The three differ only in that win condition.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderPointerHandler.h"
#include "quests/dragdrop/WinningConditionColorFiveSevenPlus.h"
#include "quests/dragdrop/WinningConditionColorFourFive.h"
#include "quests/dragdrop/WinningConditionColorThreeFour.h"

class PicturePart : public pb::Component, public pb::ColliderPointerHandler {
public:
    pb::Ref<pb::Object> brushColorObj;
    pb::Ref<pb::Object> referenceColor;

    void onColliderPressed() final;

protected:
    // The completion check of the win condition on referenceColor; nothing when it has none.
    virtual void check() = 0;
};

// Check: the win condition's completion check, a member of Win or of its base.
template <class Win, auto Check>
class GetBrushColor : public PicturePart {
protected:
    void check() override {
        if (Win* win = pb::componentOn<Win>(referenceColor.get())) (win->*Check)();
    }
};

using GetBrushColorThreeFour =
    GetBrushColor<WinningConditionColorThreeFour, &WinningConditionColorThreeFour::CheckIfAllPartsAreColoredThreeFour>;
using GetBrushColorFourFive =
    GetBrushColor<WinningConditionColorFourFive, &WinningConditionColorFourFive::CheckIfAllPartsAreColored>;
using GetBrushColorFiveSevenPlus =
    GetBrushColor<WinningConditionColorFiveSevenPlus, &WinningConditionColorFiveSevenPlus::CheckIfAllPartsAreColored>;
