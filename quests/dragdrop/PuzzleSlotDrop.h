// The slots of the jigsaw board: PuzzleSlotDrop1 ... PuzzleSlotDrop16, one per slot, slot k
// carrying member k. They differ only in data, kept in one table (kPuzzleSlots): the tag of
// the piece that belongs there ("PuzzlePiece7"), the name under which content sees the placed
// flag ("seventhPiecePlacedCorrectly"), and where the piece snaps to (member 1: the slot's
// local position, the others: its anchored position; the two coincide when the slot is
// anchored at its parent's pivot).
//
// A jigsaw slot keeps its match when a collider leaves. When its own piece is dropped on it,
// the piece snaps into place and the placed flag turns true for good: dragging the piece away
// again does not clear it.
#pragma once

#include <array>
#include <string_view>

#include "quests/common/DropSlot.h"

struct PuzzleSlotKind {
    const char* component;
    const char* tag;
    const char* flag;
    bool snapsToLocalPosition;
};

inline constexpr std::array<PuzzleSlotKind, 16> kPuzzleSlots = {{
    {"PuzzleSlotDrop1", "PuzzlePiece1", "firstPiecePlacedCorrectly", true},
    {"PuzzleSlotDrop2", "PuzzlePiece2", "secondPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop3", "PuzzlePiece3", "thirdPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop4", "PuzzlePiece4", "fourthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop5", "PuzzlePiece5", "fifthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop6", "PuzzlePiece6", "sixthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop7", "PuzzlePiece7", "seventhPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop8", "PuzzlePiece8", "eighthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop9", "PuzzlePiece9", "ninethPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop10", "PuzzlePiece10", "tenthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop11", "PuzzlePiece11", "eleventhPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop12", "PuzzlePiece12", "twelvePiecePlacedCorrectly", false},
    {"PuzzleSlotDrop13", "PuzzlePiece13", "thirteenPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop14", "PuzzlePiece14", "fourteenPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop15", "PuzzlePiece15", "fiftheenthPiecePlacedCorrectly", false},
    {"PuzzleSlotDrop16", "PuzzlePiece16", "sixteenthPiecePlacedCorrectly", false},
}};

// What every member shares; the win conditions read the flag through it.
class PuzzleSlot : public DropSlot {
public:
    // Registered under the member's own flag name.
    bool placedCorrectly = false;

    // The member's row of kPuzzleSlots.
    virtual const PuzzleSlotKind& kind() const = 0;

protected:
    std::string_view expectedTag() const override { return kind().tag; }
    bool clearsWhenLeft() const override { return false; }
    pb::Vec2 snapTarget() const override;
    void snapped(pb::Object& item) override;
};

template <int K>
class PuzzleSlotDrop : public PuzzleSlot {
    static_assert(K >= 1 && K <= 16);

public:
    const PuzzleSlotKind& kind() const override { return kPuzzleSlots[K - 1]; }
};

using PuzzleSlotDrop1 = PuzzleSlotDrop<1>;
using PuzzleSlotDrop2 = PuzzleSlotDrop<2>;
using PuzzleSlotDrop3 = PuzzleSlotDrop<3>;
using PuzzleSlotDrop4 = PuzzleSlotDrop<4>;
using PuzzleSlotDrop5 = PuzzleSlotDrop<5>;
using PuzzleSlotDrop6 = PuzzleSlotDrop<6>;
using PuzzleSlotDrop7 = PuzzleSlotDrop<7>;
using PuzzleSlotDrop8 = PuzzleSlotDrop<8>;
using PuzzleSlotDrop9 = PuzzleSlotDrop<9>;
using PuzzleSlotDrop10 = PuzzleSlotDrop<10>;
using PuzzleSlotDrop11 = PuzzleSlotDrop<11>;
using PuzzleSlotDrop12 = PuzzleSlotDrop<12>;
using PuzzleSlotDrop13 = PuzzleSlotDrop<13>;
using PuzzleSlotDrop14 = PuzzleSlotDrop<14>;
using PuzzleSlotDrop15 = PuzzleSlotDrop<15>;
using PuzzleSlotDrop16 = PuzzleSlotDrop<16>;
