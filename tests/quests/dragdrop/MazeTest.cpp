// The maze: counting the correct blocks the cursor touches, the green path and the win 3 s after
// the threshold, dead ends that only show, and the retry.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/quests/dragdrop/MazeFixture.h"

namespace pb::test {
namespace {

// Plays a maze scene through simulated presses, moves and waits, then reads the block count, the
// indicators' alpha, the log and the win flag. The tests open a maze, lead the cursor over chosen
// cells and let time pass, since blocks fade in and the win comes on a timer. Touching path blocks
// raises the count, and reaching the threshold turns the path green and starts the timer. The last
// test builds its own bare scene instead.
bool green(Object& block) { return block.get<Image>()->color == Color{0, 1, 0, 1}; }

TEST_F(MazeTest, StartsWithHiddenBlocksABobbingHintAndTheFirstTry) {
    open();
    EXPECT_EQ(maze().pathBlocksIndicators.size(), 5u);
    EXPECT_EQ(maze().wrongPathIndicators.size(), 2u);
    EXPECT_EQ(h.get("Tries").get<TextLabel>()->text, "1. pokušaj!");
    EXPECT_EQ(alpha("Path1"), 0);
    EXPECT_EQ(alpha("Wrong1"), 0);
    h.seconds(0.5f);
    EXPECT_NEAR(h.get("Hint").anchoredPosition().y, 100, 1) << "up after 0.5 s";
    h.seconds(0.5f);
    EXPECT_NEAR(h.get("Hint").anchoredPosition().y, 40, 1) << "and back";

    h.press(h.screenPoint(cursor()));
    EXPECT_EQ(h.world().find("Hint"), nullptr) << "put away at the first press";
    h.release(h.screenPoint(cursor()));
}

TEST_F(MazeTest, EachCorrectBlockCountsOnceAndTheWinFollowsThreeSecondsAfterTheThreshold) {
    open();
    // Over the first two blocks, back over them and on: each counts once.
    lead({pathCell(2), pathCell(1), pathCell(2), pathCell(4)});
    // The list never names cell 3, yet the count is 4: going from cell 2 to cell 4 sweeps over it,
    // while the second pass over cells 1 and 2 adds nothing.
    EXPECT_EQ(maze().pathBlockCount, 4);
    EXPECT_EQ(h.log().count("blockCount 1"), 1u);
    EXPECT_TRUE(h.log().contains("PATH NOT CLEARED"));
    EXPECT_FALSE(green(h.get("Path1")));
    h.seconds(0.6f);
    EXPECT_EQ(alpha("Path3"), 1) << "a touched block shows";
    EXPECT_EQ(cursor().anchoredPosition(), pathCell(4)) << "let go, the cursor stays";

    h.press(h.screenPoint(cursor()));
    h.move(screenAt(pathCell(4) + Vec2{40, 0}));
    EXPECT_EQ(cursor().get<WidgetGroup>()->alpha, 0.5f) << "dragged at half opacity";
    h.move(screenAt(pathCell(5)));
    EXPECT_EQ(maze().pathBlockCount, 5);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(green(h.get(fmt::format("Path{}", k)))) << "all at once, " << k;
    h.release(screenAt(pathCell(5)));
    EXPECT_EQ(cursor().get<WidgetGroup>()->alpha, 1);
    // The two waits add up to 3 s: the flag is still off after 2.8 s and on after 3.0 s.
    h.seconds(2.8f);
    EXPECT_FALSE(book->isWinConditionSet);
    h.seconds(0.2f);
    EXPECT_TRUE(book->isWinConditionSet);
}

TEST_F(MazeTest, WrongBlocksOnlyShowAndStayTouchable) {
    open();
    // Only the second wrong cell is named, but the way there crosses the first, so both must show.
    // The count of 2 comes from path blocks 1 and 2.
    lead({pathCell(2), wrongCell(2), pathCell(2)});
    h.seconds(0.6f);
    EXPECT_EQ(alpha("Wrong1"), 1);
    EXPECT_EQ(alpha("Wrong2"), 1);
    EXPECT_EQ(maze().pathBlockCount, 2) << "a wrong turn neither counts nor costs";
    EXPECT_EQ(maze().numberOfTries, 1);

    h.tap("Retry");
    h.seconds(1);
    EXPECT_EQ(alpha("Wrong1"), 0);
    lead({pathCell(2), wrongCell(1)});
    h.seconds(0.6f);
    EXPECT_EQ(alpha("Wrong1"), 1) << "touchable again, with no retry needed";
}

TEST_F(MazeTest, RetryClearsTheMazeAndSendsTheCursorHomeLightingNothing) {
    open();
    leadAlongPath(1, 4);
    // An assert, because with nothing counted the zero after the retry would prove nothing.
    ASSERT_EQ(maze().pathBlockCount, 4);
    h.tap("Retry");
    EXPECT_EQ(maze().pathBlockCount, 0);
    h.seconds(0.5f);
    EXPECT_EQ(cursor().anchoredPosition(), kMazeStart) << "home after 0.5 s";
    h.seconds(0.5f);
    EXPECT_EQ(maze().pathBlockCount, 0) << "nothing lit on the way back";
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(alpha(fmt::format("Path{}", k)), 0) << k;
    EXPECT_EQ(maze().numberOfTries, 1);

    leadAlongPath(1, 5);
    EXPECT_EQ(maze().pathBlockCount, 5) << "the blocks count again";
    h.seconds(3.1f);
    EXPECT_TRUE(book->isWinConditionSet);
}

TEST_F(MazeTest, ARetryWithinThreeSecondsOfTheThresholdDoesNotStopTheWin) {
    open({.path = 5, .wrong = 0, .required = 4});
    leadAlongPath(1, 4);
    h.seconds(1);
    h.tap("Retry");
    EXPECT_EQ(maze().pathBlockCount, 0);
    // Only about 1.9 s have passed since the retry, so a timer restarted by it would still be
    // running here.
    h.seconds(1.9f);
    EXPECT_TRUE(book->isWinConditionSet);
}

TEST_F(MazeTest, BlocksWithoutTheirJudgeAndAJudgeWithoutACursorStopQuietly) {
    h.scene(fx::objects({fx::canvas({fx::image("Lone")
                                         .tag(WinningConditionMaze::kPathTag)
                                         .with("WidgetGroup")
                                         .with("BoxCollider2D", {{"isTrigger", true}})
                                         .with("MazePathMechanic"),
                                     fx::Obj("Judge").with("WinningConditionMaze", {{"recquiredBlocks", 1}})})}));
    h.frames(2);
    // Called directly, as this scene has no retry button to tap.
    h.get("Judge").get<WinningConditionMaze>()->RetryMaze();
    h.seconds(4);
    // One block is enough for this judge, so a single stray count would have reached the threshold
    // and left this line in the log.
    EXPECT_FALSE(h.log().contains("blockCount 1"));
}

}  // namespace
}  // namespace pb::test
