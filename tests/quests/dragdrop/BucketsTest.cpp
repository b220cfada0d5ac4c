// The colour buckets through the input path: an item let go in its own bucket goes in with a
// cheer and counts, anywhere else it flies back with the wrong sound; the win 3 s after the last
// one; and an item still in its bucket when the bucket clears after the one before.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/quests/dragdrop/BucketsFixture.h"

namespace pb::test {
namespace {

TEST_F(BucketsTest, AnItemLetGoInItsBucketGoesInWithACheerAndTheWinComesThreeSecondsAfterTheLast) {
    open();
    h.drag(item("Blue1"), h.get("BucketBlue"));
    EXPECT_EQ(accepted(), 1);
    EXPECT_EQ(lastClip(), "_audio\\cheer.ogg");
    EXPECT_FALSE(item("Blue1").get<BoxCollider2D>()->enabled()) << "it can no longer be touched";
    h.seconds(0.6f);
    EXPECT_EQ(item("Blue1").localScale(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(item("Blue1").get<WidgetGroup>()->alpha, 0);

    h.drag(item("Red1"), h.get("BucketRed"));
    // More than the check's 1 s apart, so that the check of the one before sees too few.
    h.seconds(1.2f);
    h.drag(item("Blue2"), h.get("BucketBlue"));
    EXPECT_EQ(accepted(), 3);
    h.seconds(2.9f);
    EXPECT_FALSE(book->isWinConditionSet);
    EXPECT_FALSE(h.log().contains("it supose to happen to win"));
    h.seconds(0.2f);
    EXPECT_TRUE(book->isWinConditionSet);
    EXPECT_TRUE(h.log().contains("it supose to happen to win"));
}

TEST_F(BucketsTest, AnItemLetGoAnywhereButInItsBucketFliesBackWithTheWrongSound) {
    open();
    Object& blue = item("Blue1");
    const Vec2 home = blue.anchoredPosition();
    struct Way {
        const char* what;
        std::vector<Vec2> path;
    };
    const Way ways[] = {
        {"into the red bucket", {h.screenPoint(blue), h.screenPoint(h.get("BucketRed"))}},
        {"onto empty ground", {h.screenPoint(blue), ground()}},
        {"into its bucket and out again", {h.screenPoint(blue), h.screenPoint(h.get("BucketBlue")), ground()}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        h.dragPath(w.path, 6);
        EXPECT_EQ(lastClip(), "_audio\\wrong.ogg");
        h.seconds(0.6f);
        EXPECT_NEAR(blue.anchoredPosition().x, home.x, 1e-3);
        EXPECT_NEAR(blue.anchoredPosition().y, home.y, 1e-3);
        EXPECT_EQ(blue.localScale(), (Vec3{1, 1, 1}));
        EXPECT_TRUE(blue.get<BoxCollider2D>()->enabled());
        EXPECT_EQ(accepted(), 0);
    }
    EXPECT_TRUE(h.log().contains("Not MATCHING"));
    h.seconds(4);
    EXPECT_FALSE(book->isWinConditionSet);
}

TEST_F(BucketsTest, AnItemOfItsColourStillInTheBucketWhenItClearsIsNotTurnedAway) {
    open();
    h.drag(item("Blue1"), h.get("BucketBlue"));
    ASSERT_EQ(accepted(), 1);
    // The next blue one goes in at once and is held there past the clear 0.5 s after the first.
    const Vec2 from = h.screenPoint(item("Blue2")), into = h.screenPoint(h.get("BucketBlue"));
    h.press(from);
    for (int i = 1; i <= 4; ++i) h.move(from + (into - from) * (float(i) / 4));
    ASSERT_TRUE(bucket("Blue").matching());
    h.seconds(0.6f);
    EXPECT_TRUE(h.log().contains("is mathing bool is True"));
    EXPECT_TRUE(bucket("Blue").matching());
    h.release(into);
    EXPECT_EQ(accepted(), 2);
    EXPECT_EQ(lastClip(), "_audio\\cheer.ogg");

    // With nothing of its colour in it, the clear does clear.
    h.seconds(0.6f);
    EXPECT_TRUE(h.log().contains("is mathing bool is False"));
    EXPECT_FALSE(bucket("Blue").matching());
}

TEST_F(BucketsTest, ADropOnItsBucketSnapsTheItemThereAndCountsItForTheColourOnly) {
    open();
    h.drag(item("Blue1"), h.get("BucketBlue"));
    EXPECT_EQ(item("Blue1").anchoredPosition(), h.get("BucketBlue").anchoredPosition());
    EXPECT_EQ(BucketDropBlue::numberOfBlueItemsPlaced, 1);
    EXPECT_EQ(BucketDropRed::numberOfBlueItemsPlaced, 0);
    EXPECT_TRUE(h.log().contains("Dropped"));
    EXPECT_TRUE(h.log().contains("1"));
}

TEST_F(BucketsTest, RequiringNothingWinsTwoSecondsAfterTheStart) {
    open(0);
    h.seconds(1.9f);
    EXPECT_FALSE(book->isWinConditionSet);
    h.seconds(0.2f);
    EXPECT_TRUE(book->isWinConditionSet);
}

}  // namespace
}  // namespace pb::test
