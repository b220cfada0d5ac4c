// The slots of the combine-shadow quests for ages 3-4 and 4-5: DropLock1CombineShadowThreeFour
// ... DropLock7CombineShadowThreeFour and DropLock1CombineShadowFourFive ...
// DropLock5CombineShadowFourFive, each on a shadow (or, for ages 3-4, on a picture with as many
// things as its figure). They differ only in data, kept in one table (kCombineShadowNewSlots):
// the tag of the figure that belongs there, the name under which content sees the placed flag,
// the flag's log line, the log lines of the area and the drop, whether a placement cheers, and
// whose win test runs. Members 5 to 7 of ages 3-4 wait for figure 2 and are read by no win test.
//
// A slot keeps its match when a collider leaves. When its own figure is dropped on it, the figure
// snaps into place and is locked there (CombineShadowFigure.h), and the placed flag turns true for
// good. Every drop, right or wrong, then runs the win test of the quest on winningCarrier.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Ref.h"
#include "quests/common/DropSlot.h"

namespace pb {
class Object;
}

enum class CombineShadowQuest { ThreeFour, FourFive };

// Which log lines the area and the drop write.
enum class CombineShadowLines {
    None,   // none at all
    First,  // "Is inside if the slot", "MATCHING" or "Not MATCHING", "Is left the slot", "Dropped"
    Later,  // as First, with "2nd shadow MATCHING" or " 2nd shadow  Not MATCHING"
};

struct CombineShadowSlotKind {
    const char* component;
    const char* tag;
    const char* flag;
    const char* flagLine;  // followed by the flag's state, "True"
    CombineShadowQuest quest;
    CombineShadowLines lines;
    bool cheers;  // plays cheerVO's audio source on a placement
};

inline constexpr std::array<CombineShadowSlotKind, 12> kCombineShadowNewSlots = {{
    {"DropLock1CombineShadowThreeFour", "ShadowREF1", "firstShadowPlacedCorrectly", "1st shadow bool is",
     CombineShadowQuest::ThreeFour, CombineShadowLines::None, true},
    {"DropLock2CombineShadowThreeFour", "ShadowREF2", "SecondShadowPlacedCorrectly", "2nd shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::None, true},
    {"DropLock3CombineShadowThreeFour", "ShadowREF3", "ThirdShadowPlacedCorrectly", "3rd shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::None, true},
    {"DropLock4CombineShadowThreeFour", "ShadowREF4", "FourthShadowPlacedCorrectly", "fourth shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::None, true},
    {"DropLock5CombineShadowThreeFour", "ShadowREF2", "SecondShadowPlacedCorrectly", "2nd shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::Later, false},
    {"DropLock6CombineShadowThreeFour", "ShadowREF2", "SecondShadowPlacedCorrectly", "2nd shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::Later, false},
    {"DropLock7CombineShadowThreeFour", "ShadowREF2", "SecondShadowPlacedCorrectly", "2nd shadow bool is ",
     CombineShadowQuest::ThreeFour, CombineShadowLines::Later, false},
    {"DropLock1CombineShadowFourFive", "ShadowREF1", "firstShadowPlacedCorrectly", "1st shadow bool is",
     CombineShadowQuest::FourFive, CombineShadowLines::First, false},
    {"DropLock2CombineShadowFourFive", "ShadowREF2", "SecondShadowPlacedCorrectly", "2nd shadow bool is ",
     CombineShadowQuest::FourFive, CombineShadowLines::Later, false},
    {"DropLock3CombineShadowFourFive", "ShadowREF3", "ThirdShadowPlacedCorrectly", "3rd shadow bool is ",
     CombineShadowQuest::FourFive, CombineShadowLines::Later, false},
    {"DropLock4CombineShadowFourFive", "ShadowREF4", "FourthShadowPlacedCorrectly", "fourth shadow bool is ",
     CombineShadowQuest::FourFive, CombineShadowLines::Later, false},
    {"DropLock5CombineShadowFourFive", "ShadowREF5", "FifthShadowPlacedCorrectly", "5th shadow bool is ",
     CombineShadowQuest::FourFive, CombineShadowLines::Later, false},
}};

// What every member shares; the win conditions read the flag through it.
class CombineShadowNewSlot : public DropSlot {
public:
    // Registered under the member's own flag name.
    bool placedCorrectly = false;
    pb::Ref<pb::Object> winningCarrier;
    pb::Ref<pb::Object> cheerVO;

    // The member's row of kCombineShadowNewSlots.
    virtual const CombineShadowSlotKind& kind() const = 0;

    // The match as content sees it.
    static bool CombineShadowNewSlot::*matchField() { return &CombineShadowNewSlot::isItMatchig; }

protected:
    std::string_view expectedTag() const override { return kind().tag; }
    bool clearsWhenLeft() const override { return false; }
    void snapped(pb::Object& item) override;
    void dropFinished() override;

    void note(Moment m) const override;
};

template <int Row>
class CombineShadowNewDrop : public CombineShadowNewSlot {
    static_assert(Row >= 0 && Row < int(kCombineShadowNewSlots.size()));

public:
    const CombineShadowSlotKind& kind() const override { return kCombineShadowNewSlots[Row]; }
};

using DropLock1CombineShadowThreeFour = CombineShadowNewDrop<0>;
using DropLock2CombineShadowThreeFour = CombineShadowNewDrop<1>;
using DropLock3CombineShadowThreeFour = CombineShadowNewDrop<2>;
using DropLock4CombineShadowThreeFour = CombineShadowNewDrop<3>;
using DropLock5CombineShadowThreeFour = CombineShadowNewDrop<4>;
using DropLock6CombineShadowThreeFour = CombineShadowNewDrop<5>;
using DropLock7CombineShadowThreeFour = CombineShadowNewDrop<6>;
using DropLock1CombineShadowFourFive = CombineShadowNewDrop<7>;
using DropLock2CombineShadowFourFive = CombineShadowNewDrop<8>;
using DropLock3CombineShadowFourFive = CombineShadowNewDrop<9>;
using DropLock4CombineShadowFourFive = CombineShadowNewDrop<10>;
using DropLock5CombineShadowFourFive = CombineShadowNewDrop<11>;
