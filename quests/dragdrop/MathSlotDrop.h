// The answer slots of the sums quest: MathSlotDrop takes the piece tagged "MathPiece1",
// MathSlotDrop2 the one tagged "MathPiece2" (an example with two gaps has one of each). They
// differ only in data (kMathSlots): the tag, the name under which content sees the solved flag,
// and whether a leave also logs the count.
//
// A maths slot forgets its match when a collider leaves. When its own piece is let go on it,
// the piece snaps there and is hidden, the slot writes its answer in green, cheers, and counts
// one answer on the win condition, which checks 1 s later. The piece is taken wherever the
// finger was when it let go, as long as the piece still lies in the slot's area: a release
// beside the slot widget is as good as a drop on it (DragNDropMathPiece.h hands it over).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "quests/common/DropSlot.h"

namespace pb {
class AudioSource;
class TextLabel;
}  // namespace pb

struct MathSlotKind {
    const char* component;
    const char* tag;
    const char* flag;
    bool logsCountWhenLeft;
};

inline constexpr std::array<MathSlotKind, 2> kMathSlots = {{
    {"MathSlotDrop", "MathPiece1", "FirstMathPiecePlacedCorrectly", true},
    {"MathSlotDrop2", "MathPiece2", "SecondtMathPiecePlacedCorrectly", false},
}};

class MathSlot : public DropSlot {
public:
    static constexpr pb::Color kSolvedColour{0, 1, 0, 1};

    // Registered under the member's own flag name.
    bool placedCorrectly = false;
    pb::Ref<pb::AudioSource> cheerHolder;
    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::Object> piece;
    pb::Ref<pb::TextLabel> slotTxtObj;
    std::string slotText;

    void onCreated() override;

    // The member's row of kMathSlots.
    virtual const MathSlotKind& kind() const = 0;

    // A dragged item let go anywhere while the slot matches: taken as if dropped on the slot.
    void takeRelease(pb::Object& item);

    static constexpr bool MathSlot::*kMatchField = &MathSlot::isItMatchig;

protected:
    std::string_view expectedTag() const override { return kind().tag; }
    bool clearsWhenLeft() const override { return true; }
    void left() override;
    void snapped(pb::Object& item) override;
};

template <int K>
class MathSlotDropOf : public MathSlot {
    static_assert(K >= 1 && K <= 2);

public:
    const MathSlotKind& kind() const override { return kMathSlots[K - 1]; }
};

using MathSlotDrop = MathSlotDropOf<1>;
using MathSlotDrop2 = MathSlotDropOf<2>;
