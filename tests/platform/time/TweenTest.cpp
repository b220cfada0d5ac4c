// Tweens: easing end points, delays, zero duration, ping-pong and ending with the target.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/time/Easing.h"
#include "platform/time/Tween.h"

namespace pb {
namespace {

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum by number up to OutBounce, so a curve declared after it would not be
    // checked here.
    for (int i = 0; i <= static_cast<int>(Ease::OutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        EXPECT_EQ(easeByName(easeName(e)), e);
    }
}

TEST(Easing, MidpointsAndShapes) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // The expected values follow from the curves: InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and
    // InOutQuad is 2 * 0.25^2 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InOutQuart, 0.5f, 0.5f}, {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutCirc, 0.5f, 0.5f},  {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.e)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-4f);
    }
    EXPECT_FALSE(easeByName("wobbly").has_value());
}

struct TweenTest : ::testing::Test {
    World world;
    // Members are built in declaration order, so world has to stand before tweens and o, which
    // both use it.
    Tweens tweens{world};
    Object* o = world.create("o");
    // Steps the tweens by hand at 30 frames a second, so frames(30) is one second; the world
    // itself is not run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) tweens.step(1.0f / 30.0f);
    }
};

TEST_F(TweenTest, ZeroDurationSetsAtOnce) {
    o->makeWidget();
    // No frame is stepped in this test, so startTween itself has to set the value and leave
    // nothing running.
    startTween(world, anchoredY(*o, 20, 0));
    EXPECT_FLOAT_EQ(o->anchoredPosition().y, 20);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, DelayThenEasedMoveEndsExactlyOnTarget) {
    o->makeWidget().anchoredPosition = {5, 0};
    bool done = false;
    // One second of delay and one of movement: frame 30 ends the delay, frame 45 is halfway (0.5
    // eased is 0.5, so 200) and frame 60 is the end.
    startTween(world, anchoredY(*o, 400, 1).after(1).ease(Ease::InOutQuart).then([&] { done = true; }));
    frames(30);
    EXPECT_NEAR(o->anchoredPosition().y, 0, 1e-3f);
    frames(15);
    EXPECT_NEAR(o->anchoredPosition().y, 200, 0.5f);
    EXPECT_FLOAT_EQ(o->anchoredPosition().x, 5);  // the other axis is left alone
    frames(15);
    EXPECT_FLOAT_EQ(o->anchoredPosition().y, 400);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, PingPongCountsRoundTripsAndRestsAtStart) {
    startTween(world, localScale(*o, {2, 2, 2}, 0.5f).pingPong(3));
    frames(15);
    EXPECT_FLOAT_EQ(o->localScale().x, 2);
    frames(15);
    EXPECT_NEAR(o->localScale().x, 1, 1e-4f);
    // 15 + 15 + 59 makes 89 frames, one short of the end.
    frames(59);  // three round trips of 1 s are 90 frames
    EXPECT_EQ(tweens.running(), 1u);
    frames(1);
    EXPECT_EQ(tweens.running(), 0u);
    EXPECT_FLOAT_EQ(o->localScale().x, 1);
}

TEST_F(TweenTest, ForeverKeepsGoing) {
    startTween(world, worldY(*o, 3, 2).pingPong());
    frames(30 * 60);
    EXPECT_EQ(tweens.running(), 1u);
}

TEST_F(TweenTest, EndsWithItsTarget) {
    startTween(world, worldY(*o, 3, 2));
    frames(3);
    world.destroy(o);
    // This step falls between destroy and endFrame, with the tween only 0.1 s into its 2 s, so it
    // can't have ended by running out.
    frames(1);  // must not touch the destroyed object
    EXPECT_EQ(tweens.running(), 0u);
    world.endFrame();
}

TEST_F(TweenTest, CancelAllStopsOnlyThatTarget) {
    Object* other = world.create("other");
    startTween(world, worldY(*o, 3, 2));
    startTween(world, worldY(*other, 3, 2));
    tweens.cancelAll(*o);
    EXPECT_FALSE(tweens.isTweening(*o));
    EXPECT_TRUE(tweens.isTweening(*other));
}

}  // namespace
}  // namespace pb
