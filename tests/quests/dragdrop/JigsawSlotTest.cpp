// Pieces and slots of the jigsaw through the input path: following the finger, matching by
// the trigger areas, snapping on the drop, and the family table of the sixteen slots.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/core/Registry.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/DragNDropPuzzlePiece.h"
#include "tests/quests/dragdrop/JigsawFixture.h"

namespace pb::test {
namespace {

// Each case opens a small board, moves pieces by screen points as a finger would, and then reads
// anchored positions, the slots' flags and the log. Entering a slot decides whether it matches,
// and the drop acts on that decision, so several cases separate the two steps to look at what
// remains in between. Positions are measured in two units, screen pixels for the finger and canvas
// units for the pieces, with the canvas scale factor between them. The last test needs no board:
// it creates the slot classes by name through the registry and checks their tags and fields.
TEST_F(JigsawTest, ADraggedPieceFollowsTheFingerSeeThroughAndComesToTheFront) {
    open(Board{});
    Object& p = piece(1);
    const Vec2 start = p.anchoredPosition();
    // Finger offsets are in pixels and anchored positions in canvas units, so the expected shift
    // is pixels divided by this factor: at a factor of 2, 150 pixels would be 75 units.
    const float scale = h.get("Canvas").get<Canvas>()->scaleFactor();
    ASSERT_GT(scale, 0);
    // Piece 1 starts as the first sibling, so the jump to index 3 on the press is a real change.
    EXPECT_EQ(p.siblingIndex(), 0);

    // Taken once, before the press. The moves below are offsets from this point and do not add up:
    // the piece ends 150 and 90 pixels away, not 210 and 60.
    const Vec2 at = h.screenPoint(p);
    h.press(at);
    EXPECT_EQ(p.siblingIndex(), 3) << "the last of four";
    EXPECT_EQ(p.get<DragNDropPuzzlePiece>()->m_IndexNumber, 16);
    h.move(at + Vec2{60, -30});
    auto* group = p.get<WidgetGroup>();
    // Both values hold only during the drag; the release below must bring them back to true and 1.
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    h.move(at + Vec2{150, 90});
    EXPECT_NEAR(p.anchoredPosition().x, start.x + 150 / scale, 1e-3);
    EXPECT_NEAR(p.anchoredPosition().y, start.y + 90 / scale, 1e-3);
    // Nothing to drop on here: the piece stays where it was let go.
    h.release(at + Vec2{150, 90});
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(p.anchoredPosition().x, start.x + 150 / scale, 1e-3);
}

TEST_F(JigsawTest, OnALargerScreenThePieceStillStaysUnderTheFinger) {
    // The size is set before the board opens, so the screen points taken below all belong to the
    // larger screen.
    h.engine().screen() = Screen{2560, 1600, {}};
    open(Board{});
    const Vec2 at = h.screenPoint(piece(2));
    h.dragPath({at, at + Vec2{-300, 200}}, 6);
    // Compared in pixels on both sides, so no scale factor enters: the piece must have moved
    // exactly as far as the finger.
    const Vec2 now = h.screenPoint(piece(2));
    EXPECT_NEAR(now.x, at.x - 300, 0.05);
    EXPECT_NEAR(now.y, at.y + 200, 0.05);
}

TEST_F(JigsawTest, APieceReleasedOverItsSlotSnapsThereInThatFrameAndSetsTheFlag) {
    open(Board{});
    // Placed out of order and leaving out 1 and 4, which shows that a slot does not wait for its
    // predecessors and sets no flag but its own.
    for (int k : {3, 2}) {
        dragOnto(k, k);
        // Exact equality is meant here: a snap copies the slot's position, while a piece merely
        // let go there is only within a small tolerance.
        EXPECT_EQ(piece(k).anchoredPosition(), slotObject(k).anchoredPosition()) << k;
        EXPECT_TRUE(placed(k)) << k;
    }
    EXPECT_FALSE(placed(1));
    EXPECT_FALSE(placed(4));
    EXPECT_TRUE(h.log().contains("Is inside if the slot"));
    EXPECT_TRUE(h.log().contains("MATCHING"));
    EXPECT_TRUE(h.log().contains("Dropped"));
    EXPECT_EQ(h.log().count("True"), 2u);
}

TEST_F(JigsawTest, SlotOneSnapsToItsLocalPositionAndTheOthersToTheirAnchoredOne) {
    // Anchored at the board's lower-left corner the two differ.
    Board b;
    b.slotAnchor = {0, 0};
    open(b);
    // If the two positions were equal, the checks below would pass whichever one the slot used.
    ASSERT_NE(slotObject(1).localPosition().xy(), slotObject(1).anchoredPosition());
    dragOnto(1, 1);
    EXPECT_EQ(piece(1).anchoredPosition(), slotObject(1).localPosition().xy());
    dragOnto(2, 2);
    EXPECT_EQ(piece(2).anchoredPosition(), slotObject(2).anchoredPosition());
    EXPECT_TRUE(placed(1) && placed(2));
}

TEST_F(JigsawTest, APieceReleasedOverAnotherSlotStaysWhereItWasLetGo) {
    open(Board{});
    // The piece comes first and the slot second: piece 1 is let go over slot 4.
    dragOnto(1, 4);
    const Vec2 released = piece(1).anchoredPosition();
    // Its centre came with the finger to the middle of slot 4.
    EXPECT_NEAR(released.x, slotObject(4).anchoredPosition().x, 0.05);
    EXPECT_NEAR(released.y, slotObject(4).anchoredPosition().y, 0.05);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(placed(k)) << k;
    EXPECT_TRUE(h.log().contains("Not MATCHING"));
    // A few more frames make sure that no late snap or return moves the piece after the release.
    h.frames(3);
    EXPECT_EQ(piece(1).anchoredPosition(), released);
}

TEST_F(JigsawTest, AMatchOutlastsTheLeaveUntilAnotherPieceEnters) {
    open(Board{});
    // Read while piece 3 is still at its start, so the later uses mean spots near that start even
    // after the piece has moved.
    const Vec2 away = h.screenPoint(piece(3));
    // Piece 2 over slot 2, then out to empty ground beside the board.
    h.dragPath({h.screenPoint(piece(2)), h.screenPoint(slotObject(2)), away + Vec2{0, -60}}, 6);
    EXPECT_TRUE(h.log().contains("Is left the slot"));
    // Leaving keeps the match, but the release happened outside the slot, so no drop reached it
    // and the flag stays false.
    EXPECT_TRUE(slot(2).matching());
    EXPECT_FALSE(placed(2));

    // Piece 3 enters slot 2 and is let go there: no snap, and slot 2 stops matching.
    dragOnto(3, 2);
    // The match follows the piece that entered last, so piece 3 has replaced the result of piece
    // 2.
    EXPECT_FALSE(slot(2).matching());
    EXPECT_FALSE(placed(2));
    // Moved off again and piece 2 back in: matching once more, and it snaps.
    h.dragPath({h.screenPoint(piece(3)), away + Vec2{0, 80}}, 6);
    dragOnto(2, 2);
    EXPECT_TRUE(placed(2));
}

TEST_F(JigsawTest, ADropThatCarriesNoDraggedObjectOnlyWritesItsLine) {
    open(Board{});
    // A match left behind by piece 1.
    h.dragPath({h.screenPoint(piece(1)), h.screenPoint(slotObject(1)), h.screenPoint(piece(3)) + Vec2{0, -70}}, 6);
    // The slot has to be matching here, or the missing snap below would prove nothing about the
    // event.
    ASSERT_TRUE(slot(1).matching());
    const Vec2 before = piece(1).anchoredPosition();
    h.log().clear();
    // Only the position is filled in, and the handler is called directly, since a real drag would
    // bring its dragged object along.
    PointerEvent drop;
    drop.position = h.screenPoint(slotObject(1));
    slot(1).onDrop(drop);
    // The whole log since the clear is compared, so one extra line also fails.
    EXPECT_EQ(h.log().texts(), std::vector<std::string>{"Dropped"});
    EXPECT_FALSE(placed(1));
    EXPECT_EQ(piece(1).anchoredPosition(), before);
}

TEST_F(JigsawTest, ASnappedPieceCanBeDraggedAwayAndKeepsItsFlag) {
    open(Board{});
    dragOnto(4, 4);
    ASSERT_TRUE(placed(4));
    const Vec2 snapped = piece(4).anchoredPosition();
    dragTo(4, h.screenPoint(piece(1)) + Vec2{0, -80});
    EXPECT_NE(piece(4).anchoredPosition(), snapped);
    // The flag records that the piece was placed once, not where it lies now.
    EXPECT_TRUE(placed(4));
}

// The family as content knows it: the class, the tag of its piece and the flag's name.
TEST(PuzzleSlotFamily, SixteenMembersWithTheirTagsAndFlags) {
    struct Member {
        const char* component;
        const char* tag;
        const char* flag;
    };
    // Classes and fields are looked up by exact text, so spellings such as "nineth", "twelvePiece"
    // and "fiftheenth" must agree letter for letter with the registered names.
    const Member members[] = {
        {"PuzzleSlotDrop1", "PuzzlePiece1", "firstPiecePlacedCorrectly"},
        {"PuzzleSlotDrop2", "PuzzlePiece2", "secondPiecePlacedCorrectly"},
        {"PuzzleSlotDrop3", "PuzzlePiece3", "thirdPiecePlacedCorrectly"},
        {"PuzzleSlotDrop4", "PuzzlePiece4", "fourthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop5", "PuzzlePiece5", "fifthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop6", "PuzzlePiece6", "sixthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop7", "PuzzlePiece7", "seventhPiecePlacedCorrectly"},
        {"PuzzleSlotDrop8", "PuzzlePiece8", "eighthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop9", "PuzzlePiece9", "ninethPiecePlacedCorrectly"},
        {"PuzzleSlotDrop10", "PuzzlePiece10", "tenthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop11", "PuzzlePiece11", "eleventhPiecePlacedCorrectly"},
        {"PuzzleSlotDrop12", "PuzzlePiece12", "twelvePiecePlacedCorrectly"},
        {"PuzzleSlotDrop13", "PuzzlePiece13", "thirteenPiecePlacedCorrectly"},
        {"PuzzleSlotDrop14", "PuzzlePiece14", "fourteenPiecePlacedCorrectly"},
        {"PuzzleSlotDrop15", "PuzzlePiece15", "fiftheenthPiecePlacedCorrectly"},
        {"PuzzleSlotDrop16", "PuzzlePiece16", "sixteenthPiecePlacedCorrectly"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.component);
        const ClassInfo* info = Registry::instance().find(m.component);
        ASSERT_NE(info, nullptr);
        auto made = info->create();
        auto* slot = dynamic_cast<PuzzleSlot*>(made.get());
        // A successful cast shows that the registered class really derives from the common slot
        // type.
        ASSERT_NE(slot, nullptr);
        EXPECT_STREQ(slot->kind().tag, m.tag);
        const FieldInfo* flag = info->field(m.flag);
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->show(*slot), "false");
        // Set through the shared member and read back through the named field, which proves that
        // both are the same storage.
        slot->placedCorrectly = true;
        EXPECT_EQ(flag->show(*slot), "true");
        // One field in all, so the shared flag is not also exposed under a second name.
        EXPECT_EQ(info->allFields().size(), 1u);
    }
}

}  // namespace
}  // namespace pb::test
