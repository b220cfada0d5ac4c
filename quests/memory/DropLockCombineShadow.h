// The shadows of the shadow matching quest: DropLock1CombineShadow ... DropLock7CombineShadow,
// shadow k carrying member k. They differ only in data, kept in one table (kShadowLocks): the
// tag of the figure that belongs there ("ShadowREF3"), the name under which content sees the
// placed flag (kept false: nothing sets it here), how long its figure waits before it can be
// dragged, and the lines an entering collider writes.
//
// A shadow keeps its match when a collider leaves. When its own figure is dropped on it, the
// figure snaps onto it, the cheer plays, the figure is locked (DragNDropForConnectShadows.h)
// and the win condition on `winningCarrier` counts it and checks. Any other drop brings the
// wrong sound and leaves the figure where it fell.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"
#include "quests/common/DropSlot.h"

namespace pb {
class AudioSource;
}

struct ShadowLockKind {
    const char* component;
    const char* tag;
    const char* flag;
    float dragDelay;
    const char* rightLine;  // null: no line
    const char* otherLine;
    bool logsInside;  // "Is inside if the slot" before either line
};

inline constexpr std::array<ShadowLockKind, 7> kShadowLocks = {{
    {"DropLock1CombineShadow", "ShadowREF1", "firstShadowPlacedCorrectly", 1, "MATCHING", "Not MATCHING", false},
    {"DropLock2CombineShadow", "ShadowREF2", "SecondShadowPlacedCorrectly", 0.5f, "2nd shadow MATCHING",
     " 2nd shadow  Not MATCHING", false},
    {"DropLock3CombineShadow", "ShadowREF3", "ThirdShadowPlacedCorrectly", 0.5f, "33rd shadow MATCHING",
     "3rd shadow  Not MATCHING", false},
    {"DropLock4CombineShadow", "ShadowREF4", "FourthShadowPlacedCorrectly", 0.5f, "4th shadow MATCHING",
     "4th shadow  Not MATCHING", false},
    {"DropLock5CombineShadow", "ShadowREF5", "FifthShadowPlacedCorrectly", 0.5f, "5th shadow MATCHING",
     "5th shadow  Not MATCHING", false},
    {"DropLock6CombineShadow", "ShadowREF6", "SixthShadowPlacedCorrectly", 0.5f, nullptr, "6th shadow  Not MATCHING",
     false},
    {"DropLock7CombineShadow", "ShadowREF7", "SeventhShadowPlacedCorrectly", 0.5f, "7th shadow MATCHING",
     "7th shadow  Not MATCHING", true},
}};

// What every member shares.
class ShadowLock : public DropSlot {
public:
    // Registered under the member's own flag name.
    bool placedCorrectly = false;
    pb::Ref<pb::Object> winningCarrier;
    pb::Ref<pb::Object> DropCursor;
    pb::Ref<pb::AudioSource> interactionAudio;
    std::shared_ptr<pb::AudioClip> cheerVO;
    std::shared_ptr<pb::AudioClip> wrongSFX;

    static constexpr bool ShadowLock::*kMatchField = &ShadowLock::isItMatchig;

    void onCreated() override;
    void onFirstRun() override;

    pb::Sequence StartDragFunctionWithDelay();

    // The member's row of kShadowLocks.
    virtual const ShadowLockKind& kind() const = 0;

protected:
    std::string_view expectedTag() const override { return kind().tag; }
    bool clearsWhenLeft() const override { return false; }
    void snapped(pb::Object& item) override;
    void missed(pb::PointerEvent& e) override;
    void note(Moment m) const override;

private:
    void say(const std::shared_ptr<pb::AudioClip>& clip);
};

template <int K>
class DropLockCombineShadow : public ShadowLock {
    static_assert(K >= 1 && K <= 7);

public:
    const ShadowLockKind& kind() const override { return kShadowLocks[K - 1]; }
};

using DropLock1CombineShadow = DropLockCombineShadow<1>;
using DropLock2CombineShadow = DropLockCombineShadow<2>;
using DropLock3CombineShadow = DropLockCombineShadow<3>;
using DropLock4CombineShadow = DropLockCombineShadow<4>;
using DropLock5CombineShadow = DropLockCombineShadow<5>;
using DropLock6CombineShadow = DropLockCombineShadow<6>;
using DropLock7CombineShadow = DropLockCombineShadow<7>;
