// The combine-shadow quests of ages 3-4 and 4-5 through the input path: right drops in any order
// snap, lock and win at once on the last; a wrong drop changes nothing; figures drag from the
// first frame; a slot's match outlives a leave; the instruction by language; and templates with
// fields missing play on without a crash.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "platform/ui/WidgetGroup.h"
#include "quests/memory/CombineShadowNewSlots.h"
#include "tests/quests/memory/CombineShadowsFixture.h"

namespace pb::test {
namespace {

// Plays whole combine-shadow quests by dragging figures onto slots, then checks positions, sounds,
// log lines and the win flag on the book. Most tests are tables whose rows each open a quest of
// their own, so nothing placed or logged in one row reaches the next. A slot has two separate
// states that the tests keep apart: matching follows the figure that last entered, while
// placedCorrectly needs a drop. The expected cheers follow the fixture, which gives a cheer
// reference to the 3-4 slots only.
struct Order {
    const char* age;
    std::vector<int> order;
    bool cheers;
};

const Order kOrders[] = {
    {"ThreeFour", {3, 1, 4, 2}, true},
    {"ThreeFour", {4, 3, 2, 1}, true},
    {"FourFive", {2, 5, 1, 4, 3}, false},
    {"FourFive", {5, 4, 3, 2, 1}, false},
};

TEST(CombineShadows, RightDropsInAnyOrderSnapLockAndWinAtOnceOnTheLast) {
    for (const Order& o : kOrders) {
        SCOPED_TRACE(fmt::format("{} in the order {}", o.age, fmt::join(o.order, " ")));
        CombineShadowsQuest q(o.age);
        int placed = 0;
        for (int k : o.order) {
            q.put(k, k);
            ++placed;
            EXPECT_EQ(q.figure(k).anchoredPosition(), q.slot(k).anchoredPosition());
            // One cheer for each right drop in the 3-4 quest, so 3 after the third; the 4-5 slots
            // stay silent throughout.
            EXPECT_EQ(q.cheers(), o.cheers ? placed : 0);
            const bool last = placed == int(o.order.size());
            // No delay: the drop that places the last figure sets the flag in its own frame.
            EXPECT_EQ(q.book->isWinConditionSet, last);
            // Compared with last on every drop, so a win that comes too early fails as surely as
            // one that never comes.
            EXPECT_EQ(q.h.log().contains("it supose to happen to win"), last);
        }
        EXPECT_TRUE(q.h.log().contains("not AllShadows are placed yet"));
        EXPECT_TRUE(q.h.log().contains("1st shadow bool isTrue"));
        EXPECT_TRUE(q.h.log().contains("fourth shadow bool is True"));

        // A placed figure is locked where it went, drawn solid.
        const Vec2 at = q.figure(1).anchoredPosition();
        // Tries to pull the placed figure away to the middle of its parent; an unlocked one would
        // end up there.
        q.h.drag(q.figure(1), q.h.get("Figures"));
        EXPECT_EQ(q.figure(1).anchoredPosition(), at);
        EXPECT_FLOAT_EQ(q.figure(1).get<WidgetGroup>()->alpha, 1);
        EXPECT_TRUE(q.figure(1).get<WidgetGroup>()->blocksRaycasts);
    }
}

TEST(CombineShadows, AWrongDropLeavesTheFigureWhereItFellSilentAndUncounted) {
    for (const char* age : {"ThreeFour", "FourFive"}) {
        SCOPED_TRACE(age);
        CombineShadowsQuest q(age);
        // Let go off the slot's centre, because a figure dropped exactly on it would have the
        // slot's position even without a snap.
        const Vec2 onto = q.h.screenPoint(q.slot(2)) + Vec2{30, 20};
        q.h.dragPath({q.h.screenPoint(q.figure(1)), onto}, 6);
        const Vec2 fell = q.figure(1).anchoredPosition();
        EXPECT_NE(fell, q.slot(2).anchoredPosition()) << "not snapped";
        EXPECT_NE(fell, q.slot(1).anchoredPosition());
        EXPECT_TRUE(q.h.playedClips().empty());
        EXPECT_TRUE(q.h.log().contains("not AllShadows are placed yet"));
        EXPECT_FALSE(q.slot(2).get<CombineShadowNewSlot>()->placedCorrectly);
        EXPECT_FLOAT_EQ(q.figure(1).get<WidgetGroup>()->alpha, 1);
        if (std::string(age) == "FourFive") {
            EXPECT_TRUE(q.h.log().contains(" 2nd shadow  Not MATCHING"));
            EXPECT_TRUE(q.h.log().contains("Dropped"));
        } else {
            EXPECT_FALSE(q.h.log().contains("Not MATCHING")) << "the 3-4 slots write no area lines";
        }
        // It can be picked up again and put right.
        q.put(1, 1);
        EXPECT_EQ(q.figure(1).anchoredPosition(), q.slot(1).anchoredPosition());
        EXPECT_TRUE(q.slot(1).get<CombineShadowNewSlot>()->placedCorrectly);
        // The corrected drop fills only one of the 4 or 5 slots, so the win must still be open.
        EXPECT_FALSE(q.book->isWinConditionSet);
    }
}

TEST(CombineShadows, FiguresDragFromTheFirstFrameAtSeventyPercentAndLetTheDropThrough) {
    CombineShadowsQuest q("FourFive");
    Object& f = q.figure(3);
    const Vec2 from = q.h.screenPoint(f), to = q.h.screenPoint(q.slot(3));
    q.h.press(from);
    q.h.move(from + (to - from) * 0.5f);
    // The fixture puts the row of figures at y 150, so any other height halfway through the drag
    // shows that it has moved.
    EXPECT_NE(f.anchoredPosition().y, 150) << "it moves at once";
    EXPECT_FLOAT_EQ(f.get<WidgetGroup>()->alpha, 0.7f);
    // While dragged, the figure must not catch the pointer itself, or the slot beneath would not
    // receive the drop.
    EXPECT_FALSE(f.get<WidgetGroup>()->blocksRaycasts);
    q.h.move(to);
    q.h.release(to);
    EXPECT_EQ(f.anchoredPosition(), q.slot(3).anchoredPosition());
    EXPECT_FLOAT_EQ(f.get<WidgetGroup>()->alpha, 1);
}

TEST(CombineShadows, ASlotKeepsItsMatchWhenItsFigureLeavesUntilAnotherEnters) {
    CombineShadowsQuest q("FourFive");
    // A spot between the row of figures and the row of slots, so the figure passes over the slot
    // but is released on none.
    const Vec2 ground = q.h.screenPoint(q.h.get("Figures")) + Vec2{0, -60};
    q.h.dragPath({q.h.screenPoint(q.figure(1)), q.h.screenPoint(q.slot(1)), ground}, 6);
    EXPECT_TRUE(q.slot(1).get<CombineShadowNewSlot>()->matching());
    EXPECT_TRUE(q.h.log().contains("Is left the slot"));
    // The figure matched on its way through but was never dropped there, so the slot does not
    // count as placed.
    EXPECT_FALSE(q.slot(1).get<CombineShadowNewSlot>()->placedCorrectly);
    q.h.dragPath({q.h.screenPoint(q.figure(2)), q.h.screenPoint(q.slot(1)), ground}, 6);
    // Figure 2 entering slot 1 replaces the match that figure 1 left behind; leaving alone did not
    // clear it.
    EXPECT_FALSE(q.slot(1).get<CombineShadowNewSlot>()->matching());
}

TEST(CombineShadows, TheInstructionIsInTheLanguageAndAnyOtherNumberKeepsTheLabel) {
    struct Case {
        int language;
        const char* text;
    };
    // Languages 1 to 5 have a text; 0 and 6 lie just outside at either end and must leave the
    // label as the template wrote it. Only the 3-4 template refers to the label, so that age is
    // used.
    const Case cases[] = {
        {1, "Connect pictures with same amount of elements."},
        {2, "Verbinde die Bilder, auf denen gleich viele Dinge sind!"},
        {3, "¡Une los dibujos que tienen el mismo número de cosas!"},
        {4, "Spoji sličice na kojima je jednako mnogo stvari!"},
        {5, "Kösd össze azokat a képeket, amelyeken ugyanannyi dolog van!"},
        {0, "as the author left it"},
        {6, "as the author left it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CombineShadowsQuest q("ThreeFour", c.language);
        EXPECT_EQ(q.instruction(), c.text);
    }
}

TEST(CombineShadows, MissingFieldsStopTheirStepAndNothingElse) {
    struct Case {
        const char* age;
        const char* without;
        bool wins;
        int cheers;
    };
    // Cheers and win are independent: without DropLock3Bool or winningCarrier all 4 drops still
    // cheer though no win comes, and without cheerVO the win comes in silence.
    const Case cases[] = {
        {"ThreeFour", "DropLock3Bool", false, 4},  // the win test finds no slot 3
        {"FourFive", "DropLock5Bool", false, 0},  {"ThreeFour", "winningCarrier", false, 4},  // no win test runs
        {"ThreeFour", "cheerVO", true, 0},        {"ThreeFour", "whatToDoTxt", true, 4},
        {"FourFive", "winPRompt", true, 0},  // looked up all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} without {}", c.age, c.without));
        // The fixture erases the name from both the win fields and the slot fields, so one string
        // serves for either kind.
        CombineShadowsQuest q(c.age, 1, {c.without});
        for (int k = 1; k <= slotsOf(c.age); ++k) q.put(k, k);
        // Snapping must survive whichever field is missing.
        EXPECT_EQ(q.figure(2).anchoredPosition(), q.slot(2).anchoredPosition());
        EXPECT_EQ(q.book->isWinConditionSet, c.wins);
        EXPECT_EQ(q.cheers(), c.cheers);
    }
}

TEST(CombineShadows, TheUnplacedMembersTakeFigureTwoSilentlyAndCountForNothing) {
    for (const char* member :
         {"DropLock5CombineShadowThreeFour", "DropLock6CombineShadowThreeFour", "DropLock7CombineShadowThreeFour"}) {
        SCOPED_TRACE(member);
        // Slot 4 carries the member, so the win test finds no slot 4 there.
        CombineShadowsQuest q("ThreeFour", 1, {"cheerVO"}, {{4, member}});
        // These members answer to figure 2 whatever their own number, so it snaps on slot 4
        // although its own slot is 2.
        q.put(2, 4);
        EXPECT_EQ(q.figure(2).anchoredPosition(), q.slot(4).anchoredPosition());
        EXPECT_TRUE(q.h.log().contains("2nd shadow MATCHING"));
        EXPECT_TRUE(q.h.log().contains("2nd shadow bool is True"));
        EXPECT_TRUE(q.h.log().contains("not AllShadows are placed yet"));
        for (int k : {1, 3}) q.put(k, k);
        // Figure 4 goes to the slot left over, where it does not match. Every figure has now been
        // dropped on a slot, yet the win must stay unset.
        q.put(4, 2);
        EXPECT_FALSE(q.book->isWinConditionSet);
    }
}

}  // namespace
}  // namespace pb::test
