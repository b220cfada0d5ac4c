/*
 * Plays the listening quest by taps and simulated time, then checks its labels, counters, sounds
 * and the story controller's win flag. Each test, and each row of a table, opens a ListeningQuest
 * of its own, so no state carries over. Waits are measured from the spawn until Begin is pressed
 * and from that press afterwards; most stop just before or just after a moment at which the quest
 * changes, so a changed delay in the quest means changed waits here.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <numeric>

#include "platform/ui/Button.h"
#include "tests/quests/memory/ListeningFixture.h"

namespace pb::test {
namespace {

// The numbers 1 to n, the form heardPictures returns when every picture was heard once in scene
// order.
std::vector<int> firstN(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// The index the quest gave the picture, which need not be its place in the row; guessingIndex is
// compared with this and not with k.
int indexOf(Object& o) { return o.get<IndexOfAnObject>()->objIndexNumber; }

TEST(Listening, EachVariantIsWonByPressingThePicturesInTheOrderOfTheirSounds) {
    struct Case {
        const char* variant;
        int n;
        const char* answerText;
    };
    // ThreeFour ends with an empty task text, while the others show the fourth goal text.
    for (const Case& c : {Case{"ThreeFour", 4, ""}, Case{"FourFive", 7, "answer"}, Case{"FiveSeven", 10, "answer"},
                          Case{"SevenPlus", 15, "answer"}}) {
        SCOPED_TRACE(c.variant);
        ListeningQuest q({.variant = c.variant, .pictures = c.n});
        q.begin();
        // Stops 0.2 s short of the answering phase: all sounds have been heard, but a press must
        // still count nothing. The 0.3 s further down crosses the boundary.
        q.h.seconds(ListeningQuest::answering(c.n) - 0.2f);
        EXPECT_EQ(q.heardPictures(), firstN(c.n));
        EXPECT_EQ(q.text("TaskText"), "listen");
        q.press(1);
        EXPECT_EQ(q.quest->correctlyAnwsered, 0) << "pressable before the answering phase";
        q.h.seconds(0.3f);
        EXPECT_EQ(q.text("TaskText"), c.answerText);

        // A wrong press counts nothing, keeps the expectation and wobbles the pressed picture.
        const int expected = q.quest->guessingIndex;
        EXPECT_EQ(expected, indexOf(q.picture(1)));
        q.press(3);
        EXPECT_EQ(q.quest->correctlyAnwsered, 0);
        EXPECT_EQ(q.quest->guessingIndex, expected);
        // The wobble is sampled twice: squeezed to about 0.8 in x after 0.45 s, and back to full
        // size 1.1 s later.
        q.h.seconds(0.45f);
        EXPECT_NEAR(q.picture(3).localScale().x, 0.8f, 0.02f);
        q.h.seconds(1.1f);
        EXPECT_NEAR(q.picture(3).localScale().y, 1, 1e-4f);
        EXPECT_FALSE(q.framed(3));

        for (int k = 1; k <= c.n; ++k) {
            q.press(k);
            EXPECT_EQ(q.quest->correctlyAnwsered, k);
            EXPECT_TRUE(q.framed(k));
            // After the last: no picture past the end is read; 15 wraps to the first, as written.
            const int next = k < c.n ? k + 1 : (c.n == 15 ? 1 : c.n);
            // With 4 pictures the index goes 2, 3, 4 and then stays at 4; with 15 it returns to
            // picture 1.
            EXPECT_EQ(q.quest->guessingIndex, indexOf(q.picture(next))) << "after picture " << k;
        }
        // With 15 pictures the expected index is picture 1's again, so only the lock on answered
        // pictures keeps the count from rising.
        q.press(1);
        EXPECT_EQ(q.quest->correctlyAnwsered, c.n) << "an answered picture is locked";
        // Brackets the delay before the win is reported: not yet set after 0.85 s, set 0.2 s
        // later.
        q.h.seconds(0.85f);
        EXPECT_FALSE(q.book->isWinConditionSet);
        q.h.seconds(0.2f);
        EXPECT_TRUE(q.book->isWinConditionSet);
        EXPECT_TRUE(q.h.log().contains("it supose to happen to win"));
        EXPECT_EQ(q.text("Count"), std::to_string(c.n));
    }
}

TEST(Listening, BeginWorksAfterTwelveSecondsAndThePromptSpeaksAtEight) {
    ListeningQuest q({});
    q.h.seconds(7.9f);
    EXPECT_TRUE(q.h.playedClips().empty());
    q.h.tap("BeginButton");
    q.h.seconds(0.3f);
    EXPECT_EQ(q.h.playedClips(), std::vector<std::string>{"_audio\\chime.ogg"});
    // 7.9 + 0.3 + 3.7 makes 11.9 s, and the frames used by the spawn and the taps come on top, so
    // this second press is the one that starts the listening.
    q.h.seconds(3.7f);
    q.h.tap("BeginButton");
    q.h.seconds(ListeningQuest::answering(4) + 0.1f);
    EXPECT_EQ(q.heardPictures(), firstN(4)) << "the early press started nothing";
}

TEST(Listening, ListenAgainIsDeafUntilShownAndRestsUntilTwoSecondsAfterItsLastSound) {
    ListeningQuest q({});
    EXPECT_EQ(q.alpha("ListenAgainButton"), 0);
    q.h.tap("ListenAgainButton");
    q.begin();
    q.h.seconds(13);
    q.h.tap("ListenAgainButton");
    // Adds up to 20.4 s after Begin, 0.6 s into the answering phase, when the button has become
    // fully visible.
    q.h.seconds(ListeningQuest::answering(4) - 13 + 0.6f);
    EXPECT_EQ(q.heardPictures(), firstN(4)) << "no sound twice over the listening";
    EXPECT_NEAR(q.alpha("ListenAgainButton"), 1, 1e-4f);

    q.h.tap("ListenAgainButton");  // t = 0 (two frames)
    q.h.seconds(0.5f);
    q.h.tap("ListenAgainButton");  // ignored: replaying
    q.h.seconds(0.5f);
    // Four sounds from the listening and the first of the replay.
    EXPECT_EQ(q.heardPictures().size(), 5u);
    q.h.seconds(7.6f);  // the last sound at 7 s, pressable again at 9 s
    q.h.tap("ListenAgainButton");
    // Four heard and four replayed; the tap at about 8.6 s added none. The ninth, below, opens the
    // second replay.
    EXPECT_EQ(q.heardPictures().size(), 8u);
    q.h.seconds(0.4f);
    q.h.tap("ListenAgainButton");
    q.h.seconds(1.1f);
    EXPECT_EQ(q.heardPictures().size(), 9u);
}

TEST(Listening, CreationRecordsThePicturesThereAreSetsTheTaskAndHidesListenAgain) {
    ListeningQuest q({});
    // A table of pointers to members: entry k - 1 selects the field that holds picture k's
    // starting position.
    const auto& at = WinningConditionListening::kOriginPositions;
    for (int k = 1; k <= 15; ++k) {
        // Repeats the fixture's spacing, so the two must change together. Pictures 5 to 15 do not
        // exist here and their fields stay zero.
        const Vec3 want = k <= 4 ? Vec3{-870.0f + 115 * float(k), 0, 0} : Vec3{};
        EXPECT_EQ((q.quest->*at[size_t(k - 1)]).xy(), want.xy()) << "picture " << k;
    }
    EXPECT_EQ(q.text("TaskText"), "wait");
    EXPECT_EQ(q.text("Guess"), "0");
    EXPECT_EQ(q.alpha("ListenAgainButton"), 0);
    EXPECT_EQ(q.alpha("Picture1"), 0);
}

TEST(Listening, BadInputStopsItsStepAndNothingElse) {
    struct Case {
        const char* what;
        ListeningSetup setup;
        bool wins;
    };
    const Case cases[] = {
        {"a pool smaller than the pictures", {.pool = 3}, false},
        {"fewer sounds than pool pictures", {.sounds = 5}, false},
        {"no task text", {.withTask = false}, true},
        {"no Begin button field", {.withBegin = false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListeningQuest q(c.setup);
        q.begin();
        q.h.seconds(ListeningQuest::answering(4) + 0.5f);
        for (int k = 1; k <= 4; ++k) q.press(k);
        q.h.seconds(1.1f);
        EXPECT_EQ(q.book->isWinConditionSet, c.wins);
        // A refused draw leaves nothing half done: no sound, no counted answer and an empty
        // TakeList.
        if (!c.wins) {
            EXPECT_TRUE(q.heardPictures().empty());
            EXPECT_EQ(q.quest->correctlyAnwsered, 0);
            EXPECT_TRUE(q.quest->TakeList.empty());
        }
    }
}

}  // namespace
}  // namespace pb::test
