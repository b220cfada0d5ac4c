// The sums quest with number pieces through drags: the instruction after the name, the examples
// following the count of solved slots (the threshold table), the win on the total, pieces that
// fly back, and a right piece let go beside its slot.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/MathSlotDrop.h"
#include "shell/UIManager.h"
#include "tests/quests/dragdrop/SumsFixture.h"

namespace pb::test {
namespace {

struct PieceTest : SumsTest {
    WinningConditionMathFourFive& win() { return *h.get("Sums").get<WinningConditionMathFourFive>(); }
    std::string text(std::string_view name) { return h.get(name).get<TextLabel>()->text; }
    static void expectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01);
        EXPECT_NEAR(a.y, b.y, 0.01);
    }
};

TEST_F(PieceTest, ExamplesFollowTheSolvedSlotsAndTheTotalWins) {
    UIManager::pName = "Anna";
    open(pieceQuest({}));
    EXPECT_EQ(text("QuestTxt"), "Anna choose correct result");
    EXPECT_EQ(text("Debug"), "0");
    EXPECT_EQ(text("Slot0aText"), "");
    EXPECT_EQ(shownExamples(8), std::vector<int>{0});
    h.seconds(3.9f);
    EXPECT_TRUE(played().empty()) << "the first instruction waits 4 s";
    h.seconds(0.2f);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0], "_audio\\chime");

    // Example 0 has two slots: it moves on after the second.
    h.drag("Piece0a", "Slot0a");
    EXPECT_EQ(win().correctAnswers, 1);
    EXPECT_FALSE(shown("Piece0a"));
    EXPECT_EQ(text("Slot0aText"), "1");
    EXPECT_EQ(h.get("Slot0aText").get<TextLabel>()->color, (Color{0, 1, 0, 1}));
    h.seconds(1.1f);
    EXPECT_EQ(shownExamples(8), std::vector<int>{0});
    h.drag("Piece0b", "Slot0b");
    h.seconds(1.1f);
    EXPECT_EQ(shownExamples(8), std::vector<int>{1});
    EXPECT_EQ(played().back(), "_audio\\tap") << "spoken at once";

    const std::array<const char*, 8> clips = {"",
                                              "_audio\\tap",
                                              "_audio\\splash",
                                              "_audio\\splash",
                                              "_audio\\wrong",
                                              "_audio\\splash",
                                              "_audio\\wrong",
                                              "_audio\\tap"};
    for (int k = 1; k < 8; ++k) {
        EXPECT_EQ(played().back(), clips[size_t(k)]) << k;
        h.drag(fmt::format("Piece{}a", k), fmt::format("Slot{}a", k));
        h.seconds(1.1f);
        if (k < 7) {
            EXPECT_EQ(shownExamples(8), std::vector<int>{k + 1});
        }
    }
    EXPECT_EQ(text("Debug"), "9");
    EXPECT_EQ(shownExamples(8), std::vector<int>{7});
    EXPECT_FALSE(won());
    h.seconds(1);
    EXPECT_TRUE(won());
    EXPECT_TRUE(h.log().contains("it supose to happen to win"));
}

TEST_F(PieceTest, WhenTwoThresholdsAreEqualTheLaterRowIsShownAndSpoken) {
    open(pieceQuest({.slots = {1, 1, 1, 1, 1, 1, 1, 1}, .thresholds = {0, 0, 1, 2, 3, 4, 5, 6}, .total = 7}));
    EXPECT_EQ(shownExamples(8), std::vector<int>{1});
    h.seconds(5);
    EXPECT_EQ(played(), std::vector<std::string>{"_audio\\tap"});
}

TEST_F(PieceTest, AWrongPieceFliesBackAndCountsNothing) {
    open(pieceQuest({}));
    Object& wrong = h.get("Wrong0");
    const Vec2 home = wrong.anchoredPosition();
    h.drag("Wrong0", "Slot0a");
    EXPECT_NE(wrong.anchoredPosition(), home);
    EXPECT_FLOAT_EQ(wrong.get<WidgetGroup>()->alpha, 1);
    h.seconds(0.55f);
    expectNear(wrong.anchoredPosition(), home);
    EXPECT_EQ(win().correctAnswers, 0);
    EXPECT_EQ(text("Slot0aText"), "");
    EXPECT_TRUE(h.log().contains("Not MATCHING"));
    // A right piece let go over another slot flies back too.
    h.drag("Piece0a", "Slot0b");
    h.seconds(0.55f);
    expectNear(h.get("Piece0a").anchoredPosition(), {-250, -250});
    EXPECT_EQ(win().correctAnswers, 0);
}

TEST_F(PieceTest, ARightPieceLetGoWithTheFingerJustOutsideItsSlotIsTaken) {
    open(pieceQuest({}));
    Object& piece = h.get("Piece0a");
    // Held near its top edge and let go 60 units above the slot's centre: the piece overlaps
    // the slot (200 high), the finger, 130 units up, is off it.
    const float scale = h.get("Canvas").get<Canvas>()->scaleFactor();
    const Vec2 grip = h.screenPoint(piece) + Vec2{0, 70 * scale};
    const Vec2 release = h.screenPoint(h.get("Slot0a")) + Vec2{0, 130 * scale};
    h.dragPath({grip, release}, 8);
    EXPECT_EQ(win().correctAnswers, 1);
    EXPECT_FALSE(shown("Piece0a"));
    EXPECT_EQ(text("Slot0aText"), "1");
    EXPECT_TRUE(h.get("Slot0a").get<MathSlot>()->placedCorrectly);
}

}  // namespace
}  // namespace pb::test
