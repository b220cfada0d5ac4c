// The memory pairs game through taps: the deal of each grid and picture count, an attempt that
// fails and is turned back by the next press, a repeated press, the win in the press of the last
// pair, restart, a second game, a turning card's drawn size, and templates missing what a step
// needs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "tests/quests/memory/PairsFixture.h"

namespace pb::test {
namespace {

const char* kOdd = "There is an odd card, totalCards={} - reconsider changing rowCount or column count so total == "
                   "even number";
const char* kFewPictures = "Sprite limitation: GameManager Items --> only has: {}different items/sprites in list, "
                           "requires items count= {}  sprites";

TEST(PairsDeal, EachGridDealsTwoOfEachPictureOrLogsWhyNot) {
    struct Case {
        fx::Json grid;
        int pictures;
        int cards;           // 0: nothing dealt
        std::string error;   // the error line, when refused
        Vec2 cell, spacing;  // the grid layout's, applied even when refused
    };
    const std::vector<Case> cases = {
        {nullptr, 3, 6, "", {250, 250}, {10, 10}},  // the default 3 x 2
        {{2, 3}, 3, 6, "", {300, 280}, {30, 20}},   // an override
        {{2, 3}, 6, 6, "", {300, 280}, {30, 20}},   // a subset of the pictures
        {{4, 5}, 6, 0, fmt::format(fmt::runtime(kFewPictures), 6, 10), {250, 250}, {10, 10}},
        {{3, 3}, 6, 0, fmt::format(fmt::runtime(kOdd), 9), {250, 250}, {10, 10}},
        {{0, 0}, 6, 0, fmt::format(fmt::runtime(kOdd), 0), {250, 250}, {10, 10}},
        {{3, 2}, 0, 0, fmt::format(fmt::runtime(kFewPictures), 0, 3), {250, 250}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("grid {} with {} pictures", c.grid.dump(), c.pictures));
        PairsGame g({c.grid, c.pictures, {}});
        const auto* grid = g.h.get("Board").get<GridLayout>();
        EXPECT_EQ(grid->cellSize, c.cell);
        EXPECT_EQ(grid->spacing, c.spacing);
        EXPECT_EQ(g.cards().size(), size_t(c.cards));
        EXPECT_EQ(g.h.log().contains("Game STARTED"), c.cards > 0);
        if (!c.error.empty()) {
            EXPECT_TRUE(g.h.log().contains(c.error)) << c.error;
            EXPECT_EQ(g.clock(), "author's time");
            EXPECT_EQ(g.tries(), "author's tries");
            continue;
        }
        const int columns = c.grid.is_null() ? 2 : c.grid[1].get<int>();
        EXPECT_EQ(grid->shape().columns, columns);
        std::map<int, int> perPicture;
        std::set<std::string> keys;
        for (Card* card : g.cards()) {
            ++perPicture[card->PairId];
            EXPECT_EQ(card->m_Image->picture, g.game().m_Items.at(size_t(card->PairId)));
            EXPECT_TRUE(g.faceDown(card->ChildId));
        }
        EXPECT_EQ(perPicture.size(), size_t(c.cards / 2));
        for (auto [picture, n] : perPicture) EXPECT_EQ(n, 2) << picture;
        // Dealt in child id order, row by row.
        EXPECT_GT(g.card(0).object().position().y, g.card(c.cards - 1).object().position().y);
        EXPECT_EQ(g.tries(), "0");
    }
}

TEST(PairsPlay, AMismatchStaysUpUntilTheNextPressTurnsItBack) {
    PairsGame g;
    const int a = 0, b = g.otherPicture(a);
    g.press(a);
    EXPECT_TRUE(g.faceUp(a));
    EXPECT_EQ(g.tries(), "0");
    g.press(b);
    EXPECT_TRUE(g.faceUp(a) && g.faceUp(b));
    EXPECT_TRUE(g.h.log().contains("Cards did not match"));
    EXPECT_EQ(g.tries(), "1");
    g.h.seconds(5);
    EXPECT_TRUE(g.faceUp(a) && g.faceUp(b)) << "no time limit";
    // C: A and B turn back and C turns up in the same press; no try yet.
    const int c = g.partnerOf(b);
    g.h.tap(g.card(c).object());
    EXPECT_TRUE(g.card(a).m_Target == Card::faceDown() && g.card(b).m_Target == Card::faceDown());
    EXPECT_TRUE(g.card(c).m_Target == Card::faceUp());
    g.h.frames(10);
    EXPECT_TRUE(g.faceDown(a) && g.faceDown(b) && g.faceUp(c));
    EXPECT_EQ(g.tries(), "1");
}

TEST(PairsPlay, TheSameCardPressedTwiceCountsNothing) {
    PairsGame g;
    g.press(0);
    g.press(0);
    EXPECT_TRUE(g.faceUp(0));
    EXPECT_TRUE(g.h.log().contains("Card already exists in selected stack - user has selected card that is already showing"));
    EXPECT_EQ(g.tries(), "0");
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(g.faceDown(k)) << k;
}

TEST(PairsPlay, TheLastPairWinsInItsOwnPressAndMatchedCardsStayUp) {
    PairsGame g;
    std::set<int> done;
    for (int k = 0; k < 6; ++k) {
        if (done.contains(k)) continue;
        const int j = g.partnerOf(k);
        done.insert({k, j});
        g.press(k);
        EXPECT_FALSE(g.book->isWinConditionSet);
        g.h.tap(g.card(j).object());
        EXPECT_EQ(g.book->isWinConditionSet, done.size() == 6) << "after the pair of " << k;
        g.h.frames(10);
    }
    EXPECT_EQ(g.tries(), "3");
    EXPECT_TRUE(g.h.log().contains("GAME OVER"));
    EXPECT_TRUE(g.h.log().contains("it supose to happen to win"));
    EXPECT_FALSE(g.h.get("Clock").get<TimerManager>()->m_Count);
    // After the win a press changes nothing.
    g.press(0);
    EXPECT_TRUE(g.h.log().contains(
        "Card already exists in 'matched' stack - user has selected card that is already showing and 'matched'"));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(g.faceUp(k)) << k;
    EXPECT_EQ(g.tries(), "3");
}

TEST(PairsPlay, RestartDealsAfreshWithTheClockAndTriesFromZero) {
    PairsGame g;
    const int j = g.partnerOf(0);
    g.press(0);
    g.press(j);
    g.h.seconds(3);
    EXPECT_EQ(g.clock(), "0:03");
    std::vector<Ref<Object>> old;
    for (Card* c : g.cards()) old.emplace_back(&c->object());
    g.h.tap("Restart");
    for (const auto& o : old) EXPECT_FALSE(o) << "the old cards are gone";
    ASSERT_EQ(g.cards().size(), 6u);
    EXPECT_TRUE(g.game().m_MatchedCards.empty() && g.game().m_SelectedCards.empty());
    EXPECT_EQ(g.tries(), "0");
    EXPECT_EQ(g.h.get("Board").childCount(), 6u);
    g.h.frames(10);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(g.faceDown(k)) << k;
    EXPECT_EQ(g.clock(), "0:00");
}

TEST(PairsPlay, ASecondGameTakesItsObjectAwayAtCreation) {
    PairsGame g;
    GameManagerPairs* first = &g.game();
    // Checked before the frame ends: a destroyed object's memory goes with it.
    Object* second = g.h.world().instantiate(*g.quest->root, &g.h.get("Canvas"));
    EXPECT_TRUE(second->destroyed());
    g.h.frames(1);
    EXPECT_EQ(Singleton<GameManagerPairs>::Instance(g.h.world()), first);
    EXPECT_EQ(g.cards().size(), 6u);
}

TEST(PairsCard, ATurningCardNarrowsToItsEdgeAndShowsItsFacePastIt) {
    PairsGame g;
    Card& card = g.card(0);
    Object& back = card.m_Button->object();
    const Rect still = back.worldRect();
    g.h.tap(card.object());  // the press, and the first step in the release's frame
    for (int frame = 0; frame < 8; ++frame) {
        const float turned = card.turned();
        SCOPED_TRACE(fmt::format("{} degrees", turned));
        const Rect r = back.worldRect();
        EXPECT_NEAR(r.size.x, still.size.x, 1e-3f);
        EXPECT_NEAR(r.size.y, still.size.y * std::abs(std::cos(turned * 3.14159265f / 180)), 0.01f * still.size.y);
        EXPECT_EQ(card.m_Image->object().activeInHierarchy(), turned > 90);
        g.h.frames(1);
    }
    EXPECT_FLOAT_EQ(card.turned(), 180);
    EXPECT_FALSE(card.m_Animate);
    EXPECT_NEAR(back.worldRect().size.y, still.size.y, 1e-3f);
}

TEST(PairsBadInput, AMissingFieldStopsItsStep) {
    for (const char* field : {"m_Prefab", "m_Parent", "m_GridLayoutGroup", "m_Timer", "m_TriesManager"}) {
        SCOPED_TRACE(field);
        PairsGame g({{3, 2}, 3, {field}});
        const bool deals = std::string(field) == "m_Timer" || std::string(field) == "m_TriesManager";
        EXPECT_EQ(g.cards().size(), deals ? 6u : 0u);
        if (!deals) continue;
        // The game plays on without its clock or counter.
        const int j = g.partnerOf(0);
        g.press(0);
        g.press(j);
        EXPECT_EQ(g.game().m_MatchedCards.size(), 2u);
    }
}

}  // namespace
}  // namespace pb::test
