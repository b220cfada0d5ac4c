/*
 * Plays find-items and hidden-character quests by tapping objects by name, then checks what is
 * shown, said and logged. Each case opens a template from the fixture in its own FindingQuest and
 * moves time with until, which counts from the quest's opening, or with h.seconds, which counts
 * from now. Things on a list answer from itemsOn(words) = 4 + 1.5 * words + 1.5, which is 14.5 s
 * for six words, so the finds that should count come after that moment. The win is read from
 * isWinConditionSet on the book.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/physics/PolygonCollider2D.h"
#include "quests/finding/WinningConditionFindAriel.h"
#include "tests/quests/finding/FindItemsFixture.h"

namespace pb::test {
namespace {

// The unit of slack for sounds that start on a frame: two frames are about 0.067 s, far less than
// the 1.5 s between words.
constexpr double kFrame = 1.0 / 30;

TEST(FindItems, TheListIsReadWordByWordAndOnlyThenDoTheThingsAnswer) {
    FindingQuest q(findItemsTemplate({}));
    q.until(3);
    q.h.tap("Item1");
    // After the sixth word, due at 4 + 1.5 * 6 = 13 s, and before the things come on at 14.5 s.
    q.until(13.5);
    for (int k = 1; k <= 6; ++k) {
        const auto at = q.said("Word" + std::to_string(k));
        // Exactly one also shows that the early tap on Item1 did not say its word. It is an ASSERT
        // because at[0] is read next.
        ASSERT_EQ(at.size(), 1u) << "word " << k;
        EXPECT_NEAR(at[0], 4 + 1.5 * k, 2 * kFrame) << "word " << k;
    }
    EXPECT_NEAR(q.said("Word1")[0], 5.5, 2 * kFrame);
    EXPECT_NEAR(q.said("Word6")[0], 13, 2 * kFrame);
    // A press just before the things come on is lost, and the thing stays to be found.
    q.until(itemsOn(6) - 0.2);
    q.h.tap("Item2");
    EXPECT_FALSE(q.shown("Check1"));
    EXPECT_FALSE(q.shown("Check2"));
    EXPECT_FALSE(q.h.log().contains("Poligoni aktivirani"));
    q.until(itemsOn(6) + 0.1);
    EXPECT_TRUE(q.h.log().contains("Poligoni aktivirani"));
    q.h.tap("Item2");
    EXPECT_TRUE(q.shown("Check2"));
    // Once from the reading of the list and once from the find.
    EXPECT_EQ(q.said("Word2").size(), 2u) << "its word again";
    EXPECT_EQ(q.said("Success").size(), 1u);
}

TEST(FindItems, AFoundThingsEntryFadesFromThreeTenthsOfASecondAfterTheTapWhateverTheOrder) {
    FindingQuest q(findItemsTemplate({}));
    q.until(itemsOn(6) + 0.1);
    q.h.tap("Item3");
    // The checks at 0.2 s and 0.4 s after the tap stand on either side of the 0.3 s wait.
    q.h.seconds(0.2f);
    EXPECT_EQ(q.alpha(3), 1);
    q.h.seconds(0.2f);
    EXPECT_LT(q.alpha(3), 1);
    // Two finds within the wait each fade their own entry.
    q.h.tap("Item5");
    q.h.tap("Item1");
    q.h.seconds(1.5f);
    for (int k : {1, 3, 5}) EXPECT_EQ(q.alpha(k), 0) << "entry " << k;
    for (int k : {2, 4, 6}) EXPECT_EQ(q.alpha(k), 1) << "entry " << k;
    EXPECT_TRUE(q.h.log().contains("3"));
}

TEST(FindItems, TheWinComesOneAndAHalfSecondsAfterTheLastThingEachCountedOnce) {
    FindingQuest q(findItemsTemplate({.items = 5, .words = 5, .buttons = 5}));
    q.until(itemsOn(5) + 0.1);
    for (int k = 1; k <= 4; ++k) {
        q.h.tap("Item" + std::to_string(k));
        // The first tap finds the thing and turns its outline off, so the second one finds
        // nothing: four log lines below, not eight.
        q.h.tap("Item" + std::to_string(k));
    }
    EXPECT_EQ(q.h.log().count("Not all uitems are found"), 4u);
    EXPECT_FALSE(q.h.get("Item1").get<PolygonCollider2D>()->enabled());
    // Twice the 1.5 s that a win takes, so four of five things are shown not to be enough.
    q.h.seconds(3);
    EXPECT_FALSE(q.book->isWinConditionSet);
    q.h.tap("Item5");
    q.h.seconds(1.4f);
    EXPECT_FALSE(q.book->isWinConditionSet);
    q.h.seconds(0.2f);
    EXPECT_TRUE(q.book->isWinConditionSet);
    // Still four, as the last find brings the win in place of this message.
    EXPECT_EQ(q.h.log().count("Not all uitems are found"), 4u);
    EXPECT_EQ(q.said("Success").size(), 5u);
}

TEST(FindItems, AReplayButtonSaysItsWordAtAnyTimeAndOneWithoutAWordNothing) {
    FindingQuest q(findItemsTemplate({.items = 2, .words = 2, .buttons = 4}));
    // Before the reading starts, so the one time Word2 has been said must come from the button.
    q.until(1);
    q.h.tap("Replay2");
    ASSERT_EQ(q.said("Word2").size(), 1u);
    EXPECT_NEAR(q.said("Word2")[0], 1, 3 * kFrame);
    EXPECT_EQ(q.h.get("Word2").localScale().x, 1) << "no pulse";
    // Buttons 3 and 4 have no word in the list.
    const size_t before = q.h.audio().played().size();
    q.h.tap("Replay3");
    q.h.tap("Replay4");
    EXPECT_EQ(q.h.audio().played().size(), before);
    // For two words that is 4 + 3 + 1.5 = 8.5 s. The replays before it must not keep the quest
    // from being won.
    q.until(itemsOn(2) + 0.1);
    q.h.tap("Item1");
    q.h.tap("Item2");
    q.h.seconds(1.6f);
    EXPECT_TRUE(q.book->isWinConditionSet);
}

TEST(FindItems, MissingPartsStopTheirStepOnly) {
    struct Case {
        const char* what;
        FindItemsParts parts;
        bool wins;
    };
    const Case cases[] = {
        // No clips: the words are silent pauses and the things still come on.
        {"silent words", {.clips = false}, true},
        {"no check marks", {.marks = false}, true},
        // A list shorter than the things: its entries fade, the rest of the finds still count.
        {"a short list", {.words = 3, .buttons = 3}, true},
        // Neither the list nor the things know the win condition: the things never come on.
        {"no carrier", {.carrier = false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FindingQuest q(findItemsTemplate(c.parts));
        q.until(itemsOn(c.parts.words) + 0.1);
        for (int k = 1; k <= c.parts.items; ++k) q.h.tap("Item" + std::to_string(k));
        q.h.seconds(1.6f);
        EXPECT_EQ(q.book->isWinConditionSet, c.wins);
        // With three words for six things, Item3 is the last with an entry to fade; items 4 to 6
        // have no word and must still count towards the win.
        if (c.parts.words < c.parts.items) {
            EXPECT_EQ(q.alpha(c.parts.words), 0);
        }
    }
}

// There is no list to wait for, so the character answers from the start.
TEST(HiddenCharacter, OneTapFindsItOnceAndWinsOneAndAHalfSecondsLater) {
    FindingQuest q(hiddenCharacterTemplate());
    EXPECT_FALSE(q.shown("Check"));
    q.h.tap("Crab");
    q.h.tap("Crab");
    EXPECT_TRUE(q.shown("Check"));
    EXPECT_EQ(q.h.get("HiddenCharacter").get<WinningConditionFindAriel>()->itemFindCount, 1);
    // Both taps took four frames.
    q.h.seconds(1.2f);
    EXPECT_FALSE(q.book->isWinConditionSet);
    q.h.seconds(0.3f);
    EXPECT_TRUE(q.book->isWinConditionSet);
    EXPECT_EQ(q.h.log().count("it supose to happen to win"), 1u);
    // The flag is cleared by hand so that a second win would show; the 2 s wait after the tap is
    // longer than a win takes.
    q.book->isWinConditionSet = false;
    q.h.tap("Crab");
    q.h.seconds(2);
    EXPECT_FALSE(q.book->isWinConditionSet) << "no second win";
}

}  // namespace
}  // namespace pb::test
