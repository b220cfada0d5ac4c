// The imagery quest through taps: one example at a time, each right answer revealing its hidden
// text and moving on, the win 1.5 s after the final text, wrong answers, and taps ignored while
// an answer of the example plays.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/quests/finding/ImageryFixture.h"

namespace pb::test {
namespace {

TEST_F(ImageryTest, EachRightAnswerRevealsItsTextThenMovesOnAndTheWinFollowsTheFinalText) {
    open(imageryQuest());
    EXPECT_EQ(win().correctlyAnswered, 0) << "reset when it first runs";
    EXPECT_FALSE(shown("AllFound"));
    const float voice = voiceLength();
    struct Step {
        int before;        // the example shown when its right answer is tapped
        int after;         // the example shown once the answer has counted
        const char* count; // the counter then
    };
    for (const Step& s : {Step{0, 1, "1"}, Step{1, 2, "2"}, Step{2, 2, "3"}}) {
        SCOPED_TRACE(s.before);
        EXPECT_EQ(shownExamples(3), std::vector<int>{s.before});
        EXPECT_FALSE(shown(fmt::format("Hidden{}", s.before)));
        h.tap(fmt::format("Right{}", s.before));
        h.seconds(voice + 0.7f + 0.25f);
        // The praise, the green button, and the hidden text half faded in.
        EXPECT_TRUE(shown(fmt::format("Praise{}", s.before)));
        EXPECT_EQ(h.get(fmt::format("Right{}", s.before)).get<Image>()->color, (Color{0, 1, 0, 1}));
        const float alpha = h.get(fmt::format("Hidden{}", s.before)).get<WidgetGroup>()->alpha;
        EXPECT_GT(alpha, 0.2f);
        EXPECT_LT(alpha, 0.8f);
        EXPECT_EQ(shownExamples(3), std::vector<int>{s.before});
        h.seconds(2 - 0.25f + 0.05f);
        EXPECT_EQ(shownExamples(3), std::vector<int>{s.after});
        EXPECT_EQ(h.get("Counter").get<TextLabel>()->text, s.count);
        EXPECT_FALSE(won());
    }
    EXPECT_TRUE(shown("AllFound"));
    h.seconds(1.4f);
    EXPECT_FALSE(won());
    h.seconds(0.15f);
    EXPECT_TRUE(won());
}

TEST_F(ImageryTest, AWrongAnswerSaysItsVoiceThenSoundsWrongAndFlashesRedCountingNothing) {
    open(imageryQuest());
    h.tap("Wrong0");
    auto* image = h.get("Wrong0").get<Image>();
    h.seconds(voiceLength() + 0.5f + 0.05f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    h.seconds(0.5f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(win().correctlyAnswered, 0);
    EXPECT_EQ(shownExamples(3), std::vector<int>{0});
    EXPECT_FALSE(shown("Hidden0"));
    EXPECT_EQ(played(), (std::vector<std::string>{kVoice, "_audio\\wrong"}));
}

TEST_F(ImageryTest, TapsOnAnExampleWhileOneOfItsAnswersPlaysAreIgnored) {
    open(imageryQuest());
    h.tap("Wrong0");
    h.tap("Right0");
    h.seconds(voiceLength() + 1.1f);
    EXPECT_EQ(played(), (std::vector<std::string>{kVoice, "_audio\\wrong"}));
    h.tap("Right0");
    h.tap("Right0");
    h.tap("Wrong0");
    h.seconds(voiceLength() + 3);
    EXPECT_EQ(win().correctlyAnswered, 1);
    EXPECT_EQ(shownExamples(3), std::vector<int>{1}) << "no example skipped";
}

TEST_F(ImageryTest, AShortListOfExamplesNeverReachesTheWin) {
    open(imageryQuest(2, 2));
    for (int k = 0; k < 2; ++k) {
        h.tap(fmt::format("Right{}", k));
        h.seconds(voiceLength() + 2.8f);
    }
    h.seconds(3);
    EXPECT_EQ(win().correctlyAnswered, 2);
    EXPECT_FALSE(won());
}

}  // namespace
}  // namespace pb::test
