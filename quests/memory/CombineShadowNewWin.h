// What the three win conditions of the combine-shadow quests for ages 3-4, 4-5 and 5-7+ share:
// the slots they read (DropLock1Bool ... DropLock7Bool, objects carrying the slot components of
// CombineShadowNewSlots.h) and the story controller in winPRompt, looked up when the quest first
// runs. The win test of the first two asks whether the first n slots hold their figures; it runs
// after every drop and reports the win at once, again on later drops.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class CombineShadowNewWin : public pb::Component {
public:
    pb::Ref<pb::Object> DropLock1Bool;
    pb::Ref<pb::Object> DropLock2Bool;
    pb::Ref<pb::Object> DropLock3Bool;
    pb::Ref<pb::Object> DropLock4Bool;
    pb::Ref<pb::Object> DropLock5Bool;
    pb::Ref<pb::Object> DropLock6Bool;
    pb::Ref<pb::Object> DropLock7Bool;
    pb::Ref<pb::Object> winPRompt;

    static constexpr std::array<pb::Ref<pb::Object> CombineShadowNewWin::*, 7> kDropLocks = {
        &CombineShadowNewWin::DropLock1Bool, &CombineShadowNewWin::DropLock2Bool, &CombineShadowNewWin::DropLock3Bool,
        &CombineShadowNewWin::DropLock4Bool, &CombineShadowNewWin::DropLock5Bool, &CombineShadowNewWin::DropLock6Bool,
        &CombineShadowNewWin::DropLock7Bool};

    void onFirstRun() override;

protected:
    // Whether slots 1 to n are placed; a missing slot or slot component is not.
    bool placed(int n) const;
    // The win test over slots 1 to n.
    void checkSlots(int n);
};
