// The three jigsaw sizes: when the full board reports the win, the cheer of the twelve-piece
// board, and a fresh copy after a reload.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/TextLabel.h"
#include "tests/quests/dragdrop/JigsawFixture.h"

namespace pb::test {
namespace {

// Solves boards of four, twelve and sixteen pieces and watches the story controller's flag as time
// passes, to pin down when the win arrives. The size table gives each win component its delay and
// says whether it cheers. Further cases cover the end of the four-piece win's sequence, a piece
// moved off after its snap, a reloaded quest, and a win component standing alone.
struct Size {
    Board board;
    float delay;
    bool cheers;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.board.win; }

// Adds the parameter to the shared fixture, so the unparameterised tests below can go on using
// JigsawTest itself.
struct JigsawSizeTest : JigsawTest, ::testing::WithParamInterface<Size> {};

TEST_P(JigsawSizeTest, ReportsTheWinItsDelayAfterTheLastSnap) {
    const Size& s = GetParam();
    open(s.board);
    const int n = s.board.pieces();
    if (s.cheers) {
        // A hidden object is not found by name, so a null result stands for "not shown".
        EXPECT_EQ(h.world().find("Cheer"), nullptr) << "hidden at the start";
    }
    // Every piece but the first on its slot, then the first one last.
    for (int k = 2; k <= n; ++k) dragOnto(k, k);
    // Outlasts even the 3 second delay, so a win reported with one piece missing would be seen.
    h.seconds(4);
    EXPECT_FALSE(book->isWinConditionSet);
    if (s.cheers) {
        EXPECT_EQ(h.world().find("Cheer"), nullptr);
    }

    dragOnto(1, 1);
    ASSERT_TRUE(placed(1));
    if (s.cheers) {
        ASSERT_NE(h.world().find("Cheer"), nullptr) << "in the frame of the last snap";
        EXPECT_EQ(h.get("Cheer").get<TextLabel>()->text, "Bravo!!");
    }
    // Together with the 0.2 seconds below this brackets the delay: for 1.5 seconds the flag must
    // be false at 1.4 and true at 1.6.
    h.seconds(s.delay - 0.1f);
    EXPECT_FALSE(book->isWinConditionSet);
    EXPECT_FALSE(h.log().contains("it supose to happen to win"));
    h.seconds(0.2f);
    EXPECT_TRUE(book->isWinConditionSet);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JigsawSizeTest,
                         ::testing::Values(Size{{2, 2, "WinningConditionPuzzleThreeFour"}, 1.5f, false},
                                           Size{{4, 3, "WinningConditionPuzzle"}, 3, true},
                                           Size{{4, 4, "WinningConditionPuzzleSevenPlus"}, 3, false}),
                         [](const auto& info) { return std::to_string(info.param.board.pieces()) + "Pieces"; });

TEST_F(JigsawTest, TheFourPieceWinEndsItsSequencesHalfASecondAfterTheFlag) {
    open(Board{});
    solveAll(4);
    h.seconds(1.6f);
    ASSERT_TRUE(book->isWinConditionSet);
    EXPECT_FALSE(h.log().contains("it supose to happen to win"));
    // Now 2.1 seconds after the last snap, just past the 1.5 of the delay plus the half second.
    h.seconds(0.5f);
    EXPECT_TRUE(h.log().contains("it supose to happen to win"));
    // The copies started in the meantime were ended with it: none of them writes again soon.
    const size_t lines = h.log().count("it supose to happen to win");
    h.frames(5);
    EXPECT_EQ(h.log().count("it supose to happen to win"), lines);
}

TEST_F(JigsawTest, AMovedPieceStillCountsAndTheBoardCompletesWithTheRest) {
    open(Board{});
    dragOnto(1, 1);
    dragTo(1, h.screenPoint(piece(2)) + Vec2{0, -80});
    solveAll(4);
    ASSERT_TRUE(placed(1));
    h.seconds(1.6f);
    EXPECT_TRUE(book->isWinConditionSet);
}

TEST_F(JigsawTest, AReloadedQuestStartsWithEveryFlagFalseAndThePiecesAtHome) {
    open(Board{4, 3, "WinningConditionPuzzle"});
    const Vec2 home = piece(5).anchoredPosition();
    solveAll(12);
    ASSERT_TRUE(placed(12));
    // Closed right after the last snap, before the 3 second delay is over, so the wait at the end
    // would also show a countdown that outlived its board.
    close();
    spawn();
    for (int k = 1; k <= 12; ++k) EXPECT_FALSE(placed(k)) << k;
    EXPECT_EQ(piece(5).anchoredPosition(), home);
    EXPECT_EQ(h.world().find("Cheer"), nullptr);
    h.seconds(4);
    EXPECT_FALSE(book->isWinConditionSet);
}

TEST_F(JigsawTest, AWinConditionWithoutItsSlotsOrTheStoryNeverWins) {
    // Only the quest object is in the scene: no slots, no canvas and no story controller.
    h.scene(fx::objects({fx::Obj("Quest").with("WinningConditionPuzzleSevenPlus")}));
    h.seconds(4);
    EXPECT_FALSE(h.log().contains("it supose to happen to win"));
}

}  // namespace
}  // namespace pb::test
