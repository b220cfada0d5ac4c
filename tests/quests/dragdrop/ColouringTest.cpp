// The colouring pictures: the win on the tap that completes the picture, wrong colours, the
// debug label of the six-part picture, colour equality, and the brush that follows the finger.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/ui/TextLabel.h"
#include "quests/common/ColourEquality.h"
#include "tests/quests/dragdrop/ColouringFixture.h"

namespace pb::test {

// Found by the test names' printer through the type's namespace.
void PrintTo(const ColouringVariant& v, std::ostream* os) { *os << v.win; }

namespace {

struct ColouringVariantTest : ColouringTest, ::testing::WithParamInterface<ColouringVariant> {};

TEST_P(ColouringVariantTest, WinsInTheFrameOfTheTapThatCompletesThePicture) {
    const ColouringVariant& v = GetParam();
    open(v);
    // The last part first, then the rest but part 1.
    for (int k = v.parts; k >= 2; --k) paint(k, k);
    EXPECT_FALSE(book->isWinConditionSet);
    EXPECT_TRUE(h.log().contains("not all parts are colored yet"));
    EXPECT_EQ(h.log().count("checking!!!!!!!!"), size_t(v.parts - 1)) << "swatch taps run no check";

    pickSwatch(1);
    h.engine().pointerDown(h.screenPoint(part(1)));
    EXPECT_TRUE(book->isWinConditionSet) << "before the next frame";
    EXPECT_TRUE(h.log().contains("it supose to happen to win"));
    h.engine().pointerUp(h.screenPoint(part(1)));
    h.frames(1);

    // The parts take no more taps.
    pickSwatch(2);
    tapPart(1);
    EXPECT_EQ(partTint(1), swatchColour(1));
    for (int k = 1; k <= v.parts; ++k) EXPECT_FALSE(part(k).get<PolygonCollider2D>()->enabled());
}

TEST_P(ColouringVariantTest, AWrongColourHoldsTheWinBackUntilItIsPaintedOver) {
    const ColouringVariant& v = GetParam();
    open(v);
    tapPart(1);
    EXPECT_EQ(partTint(1), tint("BrushColour")) << "the brush's own colour before any swatch";
    for (int k = 1; k <= v.parts; ++k) paint(k, k == 2 ? 1 : k);
    EXPECT_EQ(partTint(2), swatchColour(1));
    EXPECT_FALSE(book->isWinConditionSet);
    // Painted over in its own colour.
    paint(2, 2);
    ASSERT_TRUE(book->isWinConditionSet);
}

TEST_F(ColouringTest, ARightPartRepaintedWrongFailsTheChecksAgain) {
    open(kThreeFour);
    paint(1, 1);
    paint(2, 2);
    paint(1, 3);
    paint(3, 3);
    EXPECT_FALSE(book->isWinConditionSet);
    paint(1, 1);
    EXPECT_TRUE(book->isWinConditionSet);
}

INSTANTIATE_TEST_SUITE_P(Variants, ColouringVariantTest, ::testing::Values(kThreeFour, kFourFive, kFiveSevenPlus),
                         [](const auto& info) { return std::to_string(info.param.parts) + "Parts"; });

TEST_F(ColouringTest, TheSixPartDebugLabelShowsEveryCheck) {
    open(kFourFive);
    auto* debug = h.get("WinTxtDebug").get<TextLabel>();
    pickSwatch(3);
    EXPECT_EQ(debug->text, "") << "a swatch runs no check";
    for (int k = 1; k <= 6; ++k) {
        paint(k, k);
        EXPECT_EQ(debug->text, k < 6 ? "Not yet!" : "WIIIIIIIN!") << "after part " << k;
    }
}

TEST(ColourEquality, SameBelowASquaredDistanceOfOneInTenBillion) {
    struct Case {
        Color a, b;
        bool same;
    };
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, true},
        {{0, 0, 0, 1}, {0, 0, 0.000009f, 1}, true},         // 8.1e-11
        {{0, 0, 0, 1}, {0, 0.000011f, 0, 1}, false},        // 1.21e-10
        {{0, 0, 0, 1}, {0.000007f, 0.000007f, 0, 1}, true},  // 9.8e-11, spread over two channels
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.99f}, false},
        {{1, 0, 0, 1}, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quest::sameColour(c.a, c.b), c.same) << c.b.r << " " << c.b.g << " " << c.b.b << " " << c.b.a;
        EXPECT_EQ(quest::sameColour(c.b, c.a), c.same);
    }
}

// The brush lies under the finger at every tap: it must let the taps through to the swatches and
// the parts beneath it.
TEST_F(ColouringTest, TheBrushFollowsTheFingerAndLetsItsTapsThrough) {
    open(kThreeFour);
    const Vec2 at = h.screenPoint(part(2));
    h.move(at);
    h.frames(1);
    const Vec3 brush = h.get("Brush").position();
    const Vec3 finger = h.engine().events().screenToWorld(at);
    EXPECT_NEAR(brush.x, finger.x, 1e-3f);
    EXPECT_NEAR(brush.y, finger.y, 1e-3f);

    paint(2, 2);
    EXPECT_EQ(tint("BrushColour"), swatchColour(2));
    EXPECT_EQ(partTint(2), swatchColour(2));
    EXPECT_TRUE(h.log().contains("HUSTON WE HAVE LANDED"));
}

}  // namespace
}  // namespace pb::test
