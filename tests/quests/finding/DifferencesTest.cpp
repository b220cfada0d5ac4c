/*
 * Plays each find-the-differences variant through taps and checks the counter's wording, the
 * cheers, the check marks and the delayed win. Each case calls resetGlobalState and then builds
 * its own DifferencesQuest, because the language and the child's name are static and would outlive
 * the harness. A win is read from isWinConditionSet on the book, after stepping simulated time
 * past the variant's delay.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/physics/BoxCollider2D.h"
#include "tests/quests/finding/DifferencesFixture.h"

namespace pb::test {
namespace {

TEST(Differences, TheCounterReadsInTheVariantsWordsAndTheRunsLanguage) {
    struct Case {
        const char* suffix;
        int language, found;
        const char* reads;
    };
    // An unlisted language differs by variant: the general one leaves the label untouched at 7,
    // while ThreeFour falls back to English at 0.
    const Case cases[] = {
        {"", 1, 0, "Found 0 of 5 differences!"},
        {"", 1, 5, "Found 5 of 5 differences!"},
        {"", 2, 2, "Gefunden 2 aus 5 unterschiede!"},
        {"", 3, 2, "Se encontraron 2 de 5 errores!"},
        {"", 4, 2, "Pronađeno 2 od 5 razlika!"},
        {"", 5, 2, "5 különbségből 2-at találtam!"},
        {"", 7, 2, "as the author left it"},
        {"ThreeFour", 1, 2, "Differences found: 2/3"},
        {"ThreeFour", 2, 2, "Unterschiede gefunden: 2/3"},
        {"ThreeFour", 3, 2, "Diferencias encontradas: 2/3"},
        {"ThreeFour", 4, 2, "Pronađeno 2 od 3 razlike!"},
        {"ThreeFour", 5, 2, "Megtalált különbségek: 2/3"},
        {"ThreeFour", 0, 1, "Differences found: 1/3"},
        {"FourFive", 1, 2, "Differences found: 2/6"},
        {"FourFive", 2, 2, "Unterschiede gefunden: 2/6"},
        {"FourFive", 3, 2, "Diferencias encontradas: 2/6"},
        {"FourFive", 4, 2, "Pronađeno 2 od 6 razlika!"},
        {"FourFive", 5, 2, "Megtalált különbségek: 2/6"},
        {"SevenPlus", 1, 3, "3"},
        {"SevenPlus", 5, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("'{}' in language {} with {} found", c.suffix, c.language, c.found));
        resetGlobalState();
        // The 5 reaches only the general variant's template; the others show their own totals, 3
        // and 6, or none. Six spots leave enough to tap for the largest count, 5.
        DifferencesQuest q(c.suffix, 6, c.language, 5);
        q.findFirst(c.found);
        EXPECT_EQ(q.counter(), c.reads);
    }
}

TEST(Differences, ADifferenceCountsOnceWithOneCheckAndOneCheer) {
    resetGlobalState();
    DifferencesQuest q("", 3, 1, 3);
    EXPECT_FALSE(q.shown("Check1"));
    q.find(1);
    // The second tap must change nothing: the first one has switched off the spot's collider.
    q.find(1);
    EXPECT_TRUE(q.shown("Check1"));
    EXPECT_FALSE(q.shown("Check2"));
    EXPECT_FALSE(q.h.get("Spot1").get<BoxCollider2D>()->enabled());
    EXPECT_EQ(q.counter(), "Found 1 of 3 differences!");
    EXPECT_EQ(q.cheers(), 1);
    q.h.seconds(3);
    EXPECT_FALSE(q.book->isWinConditionSet);
}

TEST(Differences, EachVariantWinsItsDelayAfterTheLastFindAndNotBefore) {
    struct Case {
        const char* suffix;
        int spots;
        float delay;
        bool cheers, winText;
    };
    // Spots equal the finds needed, so the last tap is the deciding one.
    for (const Case& c : {Case{"", 7, 2, true, false}, Case{"ThreeFour", 3, 1.5f, true, false},
                          Case{"FourFive", 6, 2, true, true}, Case{"SevenPlus", 10, 2, false, true}}) {
        SCOPED_TRACE(c.suffix);
        resetGlobalState();
        DifferencesQuest q(c.suffix, c.spots, 1, 7);
        q.findFirst(c.spots - 1);
        // Longer than the longest delay, 2 s, so a win started one find early would show here.
        q.h.seconds(3);
        EXPECT_FALSE(q.book->isWinConditionSet) << "one short";
        if (c.winText) {
            EXPECT_FALSE(q.shown("WinTxt"));
        }
        q.find(c.spots);
        // Brackets the delay by 0.1 s each side: for ThreeFour, 1.4 s and then 1.6 s.
        q.h.seconds(c.delay - 0.1f);
        EXPECT_FALSE(q.book->isWinConditionSet);
        EXPECT_FALSE(q.h.log().contains("it supose to happen to win"));
        if (c.winText) {
            EXPECT_TRUE(q.shown("WinTxt"));
        }
        q.h.seconds(0.2f);
        EXPECT_TRUE(q.book->isWinConditionSet);
        EXPECT_TRUE(q.h.log().contains("it supose to happen to win"));
        // SevenPlus stays silent although its spots are wired to the cheer too.
        EXPECT_EQ(q.cheers(), c.cheers ? c.spots : 0);
    }
}

TEST(Differences, TheGeneralVariantNeedingNoneWinsTwoSecondsAfterItOpens) {
    resetGlobalState();
    DifferencesQuest q("", 2, 1, 0);
    // No tap is needed: zero found already meets zero required.
    q.h.seconds(1.9f);
    EXPECT_FALSE(q.book->isWinConditionSet);
    q.h.seconds(0.2f);
    EXPECT_TRUE(q.book->isWinConditionSet);
}

TEST(Differences, MoreFoundThanNeededStartsNoSecondWin) {
    resetGlobalState();
    DifferencesQuest q("", 3, 1, 2);
    q.findFirst(2);
    q.h.seconds(2.1f);
    ASSERT_TRUE(q.book->isWinConditionSet);
    // Cleared by hand, so that a second win would be seen setting it again.
    q.book->isWinConditionSet = false;
    q.find(3);
    EXPECT_EQ(q.counter(), "Found 3 of 2 differences!");
    q.h.seconds(3);
    EXPECT_FALSE(q.book->isWinConditionSet);
}

TEST(Differences, TheInstructionIsTheChildsNameThenTheGoal) {
    resetGlobalState();
    // Set before the quest is built. The outer spaces are dropped, and the goal brings its own
    // comma.
    UIManager::pName = " Anna ";
    DifferencesQuest q("FourFive", 6);
    EXPECT_EQ(q.h.get("Goal").get<TextLabel>()->text, "Anna, find them!");
}

}  // namespace
}  // namespace pb::test
