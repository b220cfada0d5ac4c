// The counting quest for ages 3-4 through taps: one example at a time, the win after the sixth
// right answer, wrong bubbles, and the bubbles of one example acting as one.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/quests/dragdrop/SumsFixture.h"

namespace pb::test {
namespace {

struct BubbleTest : SumsTest {
    WinningConditionMathThreeFour& win() { return *h.get("Sums").get<WinningConditionMathThreeFour>(); }
    void tapWhenOpen(std::string_view bubble) {
        h.seconds(kQuestionDelay + 0.1f);
        h.tap(bubble);
    }
};

TEST_F(BubbleTest, OneExampleAtATimeAndTheWinComesAfterTheSixthRightAnswerNeverTheFifth) {
    open(bubbleQuest());
    EXPECT_EQ(shownExamples(6), std::vector<int>{0});
    // Closed until the question has been asked.
    h.tap("Right0");
    h.seconds(0.5f);
    h.seconds(3.5f);
    EXPECT_EQ(win().correctAnswers, 0);
    EXPECT_EQ(timesPlayed("_audio\\chime"), 1u);

    for (int k = 0; k < 6; ++k) {
        if (k > 0)
            tapWhenOpen(fmt::format("Right{}", k));
        else
            h.tap("Right0");
        // Number 1 s, praise 2 s, the count, 0.2 s, the check; the win flag 0.1 s after it.
        h.seconds(3.1f);
        EXPECT_EQ(win().correctAnswers, k + 1);
        EXPECT_EQ(shownExamples(6), std::vector<int>{k});
        h.seconds(0.1f);
        EXPECT_EQ(shownExamples(6), std::vector<int>{k < 5 ? k + 1 : 5}) << "the last example stays";
        EXPECT_FALSE(won()) << "after " << k + 1;
    }
    h.seconds(0.1f);
    EXPECT_TRUE(won());
    EXPECT_TRUE(h.log().contains("6"));
}

TEST_F(BubbleTest, AWrongBubbleSaysItsNumberThenSoundsWrongAndFlashesRedCountingNothing) {
    open(bubbleQuest());
    tapWhenOpen("Wrong0");
    auto* image = h.get("Wrong0").get<Image>();
    h.seconds(2.05f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    h.seconds(0.5f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(win().correctAnswers, 0);
    EXPECT_EQ(shownExamples(6), std::vector<int>{0});
    const auto clips = played();
    ASSERT_GE(clips.size(), 3u);
    EXPECT_EQ(clips[clips.size() - 2], "_audio\\tap");
    EXPECT_EQ(clips.back(), "_audio\\wrong");
}

TEST_F(BubbleTest, TapsOnAnExampleWhileItsRightAnswerPlaysAreIgnored) {
    open(bubbleQuest());
    tapWhenOpen("Right0");
    h.tap("Right0");
    h.tap("Wrong0");
    h.seconds(1.5f);
    h.tap("Right0");
    h.seconds(2);
    EXPECT_EQ(win().correctAnswers, 1);
    EXPECT_EQ(shownExamples(6), std::vector<int>{1}) << "no example skipped";
    EXPECT_EQ(timesPlayed("_audio\\cheer"), 1u);
    EXPECT_EQ(timesPlayed("_audio\\wrong"), 0u);
}

TEST_F(BubbleTest, TheQuestionOfAnExampleIsAskedOnceWhateverItsBubblesDelays) {
    open(bubbleQuest({1, 2}));
    h.seconds(2.5f);
    EXPECT_EQ(timesPlayed("_audio\\chime"), 1u);
    // The later bubble still opens after its own delay.
    h.tap("Wrong0");
    h.seconds(2.1f);
    EXPECT_EQ(timesPlayed("_audio\\wrong"), 1u);
}

}  // namespace
}  // namespace pb::test
