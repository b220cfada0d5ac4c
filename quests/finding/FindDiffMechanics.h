// The differences of the find-the-differences quests: FindDiffMechanics, ...ThreeFour,
// ...FourFive and ...SevenPlus, one on each tappable difference beside its 2D box collider, each
// counting into the win condition of its own suffix on itemCounter. A press shows the check
// mark and switches the collider off, so a difference counts once; all but SevenPlus then run
// the win condition's check and cheer.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ColliderPointerHandler.h"
#include "quests/finding/WinningConditionFindDiff.h"
#include "quests/finding/WinningConditionFindDiffFourFive.h"
#include "quests/finding/WinningConditionFindDiffSevenPlus.h"
#include "quests/finding/WinningConditionFindDiffThreeFour.h"

class DiffSpot : public pb::Component, public pb::ColliderPointerHandler {
public:
    pb::Ref<pb::Object> itemCounter;
    pb::Ref<pb::Object> checkMarkFind;
    pb::Ref<pb::AudioSource> cheerSourceObj;

    void onFirstRun() final;
    void onColliderPressed() final;

protected:
    // Counts the find on the win condition of itemCounter; nothing when it has none.
    virtual void count() = 0;
};

// Win: the win condition of the same suffix; Cheers: whether a find checks and cheers.
template <class Win, bool Cheers>
class FindDiffMechanicsOf : public DiffSpot {
protected:
    void count() override {
        Win* win = pb::componentOn<Win>(itemCounter.get());
        if (!win) return;
        ++win->itemFindCount;
        if constexpr (Cheers) {
            win->CheckForDifferences();
            if (pb::AudioSource* cheer = cheerSourceObj.get()) cheer->play();
        }
    }
};

using FindDiffMechanics = FindDiffMechanicsOf<WinningConditionFindDiff, true>;
using FindDiffMechanicsThreeFour = FindDiffMechanicsOf<WinningConditionFindDiffThreeFour, true>;
using FindDiffMechanicsFourFive = FindDiffMechanicsOf<WinningConditionFindDiffFourFive, true>;
using FindDiffMechanicsSevenPlus = FindDiffMechanicsOf<WinningConditionFindDiffSevenPlus, false>;
