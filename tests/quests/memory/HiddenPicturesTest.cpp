// The hidden pictures quest through taps, over stub clips of known lengths: the presentation's
// timeline, a press answered by its prompt and only then by the target's name, the pressed
// cover closing again after a wrong press, the win after three finds, the start button pressed
// twice, and templates with something missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "tests/quests/memory/HiddenPicturesFixture.h"

namespace pb::test {
namespace {

constexpr double kFrame = 1.0 / 30;

TEST_F(HiddenPicturesTest, ThePresentationNamesEachPictureWhileItGrowsThenClosesTheCoversAndNamesTheTarget) {
    open();
    h.tap("Cover3");
    EXPECT_FLOAT_EQ(coverAlpha(3), 1) << "not pressable before the start";
    EXPECT_TRUE(heard().empty());

    h.tap("Start");
    const double t0 = h.audio().time();
    // The check marks are laid out visible in the template, so this shows that starting hides
    // them.
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(shown(fmt::format("Found{}", k))) << k;
    EXPECT_TRUE(h.log().contains(fmt::format("guessing index is now {}", quest().guessingIndex)));
    const int target = quest().guessingIndex;
    EXPECT_EQ(prompt(), "watch");
    // Half a second of waiting and one second of opening, with 0.05 to spare so that the covers
    // have settled.
    h.seconds(0.5f + 1.05f);
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(coverAlpha(k), 0) << k;

    // `at` is the moment name k should start. Name 0 starts 1.5 seconds after the tap and lasts
    // 0.5, so with the 0.7 pause name 1 is due at 2.7; that one lasts 0.6, which puts name 2 at
    // 4.0.
    double at = t0 + 0.5 + 1;
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const auto names = heard();
        // An exact count, so a name spoken early fails here as well as a late one. It is fatal
        // because the next lines index the list.
        ASSERT_EQ(names.size(), size_t(k + 1));
        EXPECT_EQ(names[k].first, fmt::format("name{}", k));
        EXPECT_NEAR(names[k].second, at, 2 * kFrame);
        // Grown a second after its name started, the one before back to its size.
        h.seconds(float(at + 1.05 - h.audio().time()));
        EXPECT_NEAR(scale(k), 1.5f, 0.01f);
        if (k > 0) {
            EXPECT_NEAR(scale(k - 1), 1, 0.01f);
        }
        at += nameLength(k) + 0.7;
        // Waits until just past the next start, so the next round finds its clip already recorded.
        // Waiting for the difference from the device clock keeps rounding errors from adding up
        // over the seven rounds.
        h.seconds(float(at + 0.05 - h.audio().time()));
    }
    h.seconds(1);
    EXPECT_NEAR(scale(6), 1, 0.01f);
    EXPECT_EQ(prompt(), "remember");
    EXPECT_FLOAT_EQ(coverAlpha(0), 0);

    // `at` now lies one pause after the last name. Ten seconds to remember and one second of
    // closing follow before the target is named, 23.0 seconds after the start in all.
    h.seconds(float(at + 10 + 1.05 - h.audio().time()));
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(coverAlpha(k), 1) << k;
    EXPECT_EQ(prompt(), "guess");
    ASSERT_EQ(heard().size(), 8u);
    EXPECT_EQ(heard().back().first, fmt::format("name{}", target));
    EXPECT_NEAR(heard().back().second - t0, presentation(), 2 * kFrame);
}

TEST_F(HiddenPicturesTest, TheStartButtonPressedTwiceStartsOnePresentationAndDrawsOnce) {
    open();
    // Read before the first tap, so the later taps hit the same spot whatever has become of the
    // button by then.
    const Vec2 start = h.screenPoint(h.get("Start"));
    h.tap("Start");
    h.tapAt(start);
    h.seconds(0.2f);
    h.tapAt(start);
    EXPECT_EQ(draws(), 1);
    h.seconds(presentation());
    EXPECT_EQ(heard().size(), 8u) << "seven names and the target, once";
}

TEST_F(HiddenPicturesTest, APressSaysItsPromptAndOnlyThenTheTargetsName) {
    open();
    startAndWaitForTheTarget();
    const int target = quest().guessingIndex;
    const std::string name = fmt::format("name{}", target);
    struct Case {
        const char* what;
        bool right;
        const char* prompt;
        float length;
    };
    // The wrong press must come first: it leaves the target as it was, so the right press still
    // finds the picture saved in `target` above. The other way round, a new target would already
    // have been drawn.
    for (const Case& c : {Case{"wrong", false, "wrong", kWrongLength}, Case{"right", true, "right", kRightLength}}) {
        SCOPED_TRACE(c.what);
        const int pressed = c.right ? quest().guessingIndex : wrongCover();
        // Forgets the presentation's clips, so the counts below cover this press alone.
        h.audio().clear();
        h.tap(fmt::format("Cover{}", pressed));
        const double t0 = h.audio().time();
        // Presses while the answer plays count nothing.
        h.tap(fmt::format("Cover{}", (pressed + 2) % 7));
        h.seconds(1.05f);
        EXPECT_FLOAT_EQ(coverAlpha(pressed), 0);
        EXPECT_FLOAT_EQ(coverAlpha((pressed + 2) % 7), 1);
        // Ends 0.1 seconds after the name is due. For the wrong press that is 2 + 0.8 + 0.7 = 3.5
        // seconds after the tap, for the right one 3.3.
        h.seconds(2 + c.length + 0.7f + 0.1f - 1.05f);
        const auto after = heard();
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0].first, c.prompt);
        EXPECT_NEAR(after[0].second - t0, 2, 2 * kFrame);
        // The index is read after the answer has played, so this covers both outcomes: the same
        // target again after a wrong press, a newly drawn one after a find.
        EXPECT_EQ(after[1].first, fmt::format("name{}", quest().guessingIndex))
            << "the target, named once the prompt ended";
        EXPECT_NEAR(after[1].second - t0, 2 + c.length + 0.7, 2 * kFrame);
        // The pressed cover closes again after a wrong press, and only that one; a find stays open.
        EXPECT_FLOAT_EQ(coverAlpha(pressed), c.right ? 0 : 1);
        for (int k = 0; k < 7; ++k)
            if (k != pressed) {
                EXPECT_FLOAT_EQ(coverAlpha(k), 1) << k;
            }
    }
    EXPECT_TRUE(quest().isFound(target));
    EXPECT_EQ(quest().finds(), 1);
    EXPECT_TRUE(shown(fmt::format("Found{}", target)));
    EXPECT_FALSE(shown(fmt::format("Found{}", wrongCover())));
    EXPECT_NE(quest().guessingIndex, target) << "the next target is one not yet found";
    EXPECT_FALSE(h.get(fmt::format("Cover{}", target)).get<Button>()->canClick());
    EXPECT_FALSE(won());
}

TEST_F(HiddenPicturesTest, ThreeFindsWinOnceTheLastPromptHasBeenSaid) {
    open();
    startAndWaitForTheTarget();
    std::set<int> found;
    for (int find = 1; find <= 3; ++find) {
        SCOPED_TRACE(find);
        const int target = quest().guessingIndex;
        EXPECT_FALSE(found.count(target));
        found.insert(target);
        h.tap(fmt::format("Cover{}", target));
        EXPECT_FALSE(won());
        // The answer takes 2 + 0.6 + 0.7 = 3.3 seconds. The win is looked for at about 3.2 and
        // again at 3.4, which pins it to the end of the prompt and its pause, not to the press.
        h.seconds(2 + kRightLength + 0.7f - 0.1f);
        EXPECT_FALSE(won());
        h.seconds(0.2f);
        EXPECT_EQ(won(), find == 3);
    }
    const Hidden& q = quest();
    // The flags add up as 0 or 1 each, so the sum shows that three different pictures were marked
    // and no others.
    EXPECT_EQ(q.isFirtObjGuessed + q.isSecondObjGuessed + q.isThirdObjGuessed + q.isFourthObjGuessed +
                  q.isFifthObjGuessed + q.isSixthObjGuessed + q.isSeventhObjGuessed,
              3);
    h.audio().clear();
    h.tap(fmt::format("Cover{}", wrongCover()));
    h.seconds(4);
    EXPECT_TRUE(heard().empty()) << "nothing to press once won";
}

TEST_F(HiddenPicturesTest, TheTargetIsDrawnFromAllSevenPicturesButNeverAFoundOne) {
    open();
    std::set<int> drawn;
    // Draws directly, without starting the quest. With even odds, the chance that 300 draws miss a
    // given picture is (6/7) to the power 300, which is negligible.
    for (int k = 0; k < 300; ++k) {
        quest().RandomPlacementGenerator();
        drawn.insert(quest().randomNo);
        EXPECT_EQ(quest().guessingIndex, quest().randomNo);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(h.get("Debug").get<TextLabel>()->text, std::to_string(quest().randomNo));
    // These two flags belong to pictures 0 and 6, the ends of the range, where an off-by-one in
    // the draw would show.
    quest().isFirtObjGuessed = quest().isSeventhObjGuessed = true;
    for (int k = 0; k < 100; ++k) {
        quest().RandomPlacementGenerator();
        EXPECT_NE(quest().randomNo, 0);
        EXPECT_NE(quest().randomNo, 6);
    }
}

TEST_F(HiddenPicturesTest, WithoutADrawTheTargetIsTheFirstPicture) {
    open();
    EXPECT_EQ(quest().guessingIndex, 0);
    EXPECT_EQ(quest().randomNo, 0);
}

// Something missing stops the step that needs it; the quest never crashes.
struct Missing {
    const char* what;
    // `listed` shortens the picture, cover and mark lists together, while the scene itself keeps
    // all seven; `names` is how many name clips are set.
    int listed, names;
    bool prompts, source;
    size_t heardByTheTarget;  // clips heard by the time the target would be named
};

struct HiddenPicturesMissingTest : HiddenPicturesTest, ::testing::WithParamInterface<Missing> {};

TEST_P(HiddenPicturesMissingTest, StopsItsStep) {
    const Missing& c = GetParam();
    open(hiddenPicturesQuest(7, c.listed), c.names);
    // Leaves only index 0, so the prompt for a right press is the one that is absent.
    if (!c.prompts) quest().guessingPromptsSFX = {stubClip("wrong", kWrongLength)};
    if (!c.source) quest().objectToPronounce = {};
    h.tap("Start");
    h.seconds(1.6f);
    EXPECT_FLOAT_EQ(coverAlpha(0), 0) << "the covers open before anything is said";
    // Counted from 1.6 seconds after the tap, so this runs well past the moment the target would
    // be named.
    h.seconds(presentation());
    EXPECT_EQ(heard().size(), c.heardByTheTarget);
    // A right press opens its cover; without the prompt or the voice nothing more happens.
    const int target = quest().guessingIndex;
    // The draw still covers all seven pictures, so with five listed the target can be 5 or 6,
    // which has no listed cover to check.
    if (target >= c.listed) return;
    h.tap(fmt::format("Cover{}", target));
    h.seconds(4);
    EXPECT_FLOAT_EQ(coverAlpha(target), 0);
    // A find is recorded only after its prompt has been spoken, so it needs both the clip and the
    // source. A presentation cut short by too few names does not prevent it.
    EXPECT_EQ(quest().isFound(target), c.prompts && c.source);
}

// Each `what` becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, HiddenPicturesMissingTest,
                         ::testing::Values(Missing{"FiveNames", 7, 5, true, true, 5},
                                           Missing{"FivePicturesListed", 5, 7, true, true, 5},
                                           Missing{"NoRightPrompt", 7, 7, false, true, 8},
                                           Missing{"NoVoice", 7, 7, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pb::test
