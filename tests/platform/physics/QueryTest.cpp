// Point queries and presses: exact shapes (concave ones too) under every kind of transform,
// the topmost collider winning, and presses reaching the pressed object.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace pb::test {
namespace {

using Lines = std::vector<std::string>;

// Checks point queries and presses on colliders built by hand. Most tests call overlapPoint
// straight after changing a transform, a field or an active state, with no frame() in between, so
// a query has to see the scene as it stands at that moment. A test runs frame() where it needs
// trigger notifications, which come from the physics step.
struct QueryTest : PhysicsTest {
    struct Probe {
        Vec2 at;
        bool inside;
    };
    // A probe marked outside expects nullptr, not just some other collider, so it must not lie on
    // another shape in the world.
    void expectProbes(const Collider2D* c, const std::vector<Probe>& probes) {
        for (const Probe& p : probes)
            EXPECT_EQ(physics.overlapPoint(p.at), p.inside ? c : nullptr) << "at (" << p.at.x << ", " << p.at.y << ")";
    }
    PolygonCollider2D* polygon(Object* o, std::vector<Vec2> points, bool trigger = false) {
        auto* c = o->add<PolygonCollider2D>();
        // The points arrive after the component was added, through a plain field, so the collider
        // starts without an outline and has to pick up the later assignment.
        c->points = std::move(points);
        c->isTrigger = trigger;
        return c;
    }
};

// A U opening upwards: the notch is 1 < x < 2, y > 1.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST_F(QueryTest, ConcavePolygonIsExactNotItsBounds) {
    auto* u = polygon(thing("u", {0, 0}), kU);
    // The bounds are 0..3 on both axes, so (1.5, 1.1) and (1.5, 2.9) are inside them but in the
    // notch. (1.05, 2) misses the left arm by 0.05.
    expectProbes(u, {{{0.5f, 2.5f}, true}, {{2.5f, 2.9f}, true}, {{1.5f, 0.5f}, true}, {{1.5f, 1.1f}, false},
                     {{1.5f, 2.9f}, false}, {{1.05f, 2}, false}, {{3.1f, 1}, false}, {{-0.1f, 0.1f}, false}});

    // A box in the notch touches nothing; pushed into an arm, it enters.
    Object* probe = thing("probe", {1.5f, 2});
    // Centred at (1.5, 2), the box spans x 1.1..1.9 and stays 0.1 clear of both arms.
    box(probe, {0.8f, 0.8f}, true);
    frame();
    EXPECT_EQ(heard(), Lines{});
    // Now x 0.6..1.4, which overlaps the left arm by 0.4.
    probe->setLocalPosition({1.0f, 2, 0});
    frame();
    EXPECT_EQ(heard(), (Lines{"u enter probe", "probe enter u"}));
}

TEST_F(QueryTest, ShapesFollowRotatedScaledAndMirroredParents) {
    // Parent at (10, 0), turned 90 degrees, scale 2; the child's box ends up on x 9..10, y 1..3.
    Object* parent = world.create("parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEuler({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    Object* child = thing("child", {1, 0}, parent);
    auto* b = box(child, {1, 0.5f});
    // In the parent's space the box is x 0.5..1.5, y 0..0.5. Scaling by 2 gives x 1..3, y 0..1,
    // the quarter turn maps (x, y) to (-y, x), giving x -1..0, y 1..3, and adding 10 to x gives
    // the final place.
    b->offset = {0, 0.25f};
    expectProbes(b, {{{9.5f, 2.9f}, true}, {{9.1f, 1.1f}, true}, {{9.5f, 3.1f}, false}, {{10.1f, 2}, false},
                     {{8.9f, 2}, false}});

    parent->setLocalScale({1, 1, 1});  // now x 9.5..10, y 0.5..1.5
    expectProbes(b, {{{9.75f, 1.4f}, true}, {{9.5f, 2.9f}, false}, {{9.4f, 1}, false}});

    // Mirrored: the triangle (0,0) (1,0) (0,1) lies on the negative side.
    Object* mirror = world.create("mirror");
    mirror->setLocalPosition({0, -10, 0});
    // A negative scale on one axis also reverses the direction the corners run in, so the inside
    // test must not depend on it. The last probe is (0.6, 0.6) in the triangle's own space: within
    // its bounds, but past the slanted side because 0.6 + 0.6 > 1.
    mirror->setLocalScale({-1, 1, 1});
    auto* tri = polygon(thing("tri", {0, 0}, mirror), {{0, 0}, {1, 0}, {0, 1}});
    expectProbes(tri, {{{-0.2f, -9.8f}, true}, {{0.2f, -9.8f}, false}, {{-0.6f, -9.4f}, false}});
}

TEST_F(QueryTest, BoxWithoutSizeCoversItsWidgetUnderTheScaledCanvas) {
    // The canvas: 1920 x 1200 units over the 16 x 10 world view.
    Object* canvas = world.create("canvas");
    canvas->makeWidget().sizeDelta = {1920, 1200};
    // One canvas unit is 1/120 of a world unit, so the button's 300 becomes 2.5 and its 200 x 100
    // becomes 1.667 x 0.833.
    canvas->setLocalScale({10.0f / 1200, 10.0f / 1200, 1});
    Object* button = thing("button", {}, canvas);
    WidgetRect& r = button->makeWidget();
    r.sizeDelta = {200, 100};
    r.anchoredPosition = {300, 0};
    // A zero size makes the box take its widget's rectangle.
    auto* b = box(button, {0, 0});
    // World centre (2.5, 0), half size (0.833, 0.417).
    expectProbes(b, {{{3.3f, 0.4f}, true}, {{1.7f, -0.4f}, true}, {{3.37f, 0}, false}, {{2.5f, 0.45f}, false}});

    r.sizeDelta = {400, 100};  // the widget grows, so does its box
    expectProbes(b, {{{3.37f, 0}, true}, {{4.2f, 0}, false}});
    r.pivot = {0, 0.5f};       // and follows its pivot: x from 2.5 to 5.83
    expectProbes(b, {{{5.8f, 0}, true}, {{2.45f, 0}, false}});
}

TEST_F(QueryTest, OverlapPointPicksTheTopmostActiveEnabledCollider) {
    // At (0, 0) both a and b cover the point; at (-0.9, 0) a and its child do, as b starts at x
    // -0.5. That b is a trigger makes no difference to the query.
    Object* a = thing("a", {0, 0});
    auto* ca = box(a, {2, 2});
    Object* b = thing("b", {0.5f, 0});
    auto* cb = box(b, {2, 2}, true);
    Object* child = thing("child", {-0.8f, 0}, a);
    auto* cc = box(child, {0.5f, 0.5f});

    EXPECT_EQ(physics.overlapPoint({0, 0}), cb) << "later root";
    EXPECT_EQ(physics.overlapPoint({-0.9f, 0}), cc) << "child after its parent";
    b->setSiblingIndex(0);
    EXPECT_EQ(physics.overlapPoint({0, 0}), ca);
    // This switches off a's collider but not the object, so the child can still be hit further
    // down.
    ca->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), cb);
    b->setActive(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.overlapPoint({-0.9f, 0}), cc);
    // No endFrame() follows: a destroyed object has to drop out of queries at once.
    world.destroy(child);
    EXPECT_EQ(physics.overlapPoint({-0.9f, 0}), nullptr);
}

TEST_F(QueryTest, PressReachesEveryHandlerOfTheObjectAndReleaseGoesBackToIt) {
    Object* button = thing("button", {0, 0});
    // thing() has already added one Recorder, which is why each line is expected twice.
    button->add<Recorder>();  // a second handler on the same object
    box(button, {1, 1});
    box(thing("other", {5, 0}), {1, 1});

    physics.pointerPressed({0.2f, 0.2f});
    EXPECT_EQ(heard(), (Lines{"button pressed", "button pressed"}));
    physics.pointerReleased({5, 0});  // released over another collider
    EXPECT_EQ(heard(), (Lines{"button released", "button released"}));
    physics.pointerReleased({0, 0});
    EXPECT_EQ(heard(), Lines{}) << "one release per press";

    // x 2.5 lies between the button, which ends at 0.5, and the other box, which starts at 4.5.
    // The release is over the button but has no press to answer.
    physics.pointerPressed({2.5f, 0});
    physics.pointerReleased({0, 0});
    EXPECT_EQ(heard(), Lines{}) << "a press on nothing";

    // The pressed object goes away before the release.
    physics.pointerPressed({0, 0});
    // Throws away the two press lines, so the last check sees the release alone.
    heard();
    world.destroy(button);
    world.endFrame();
    physics.pointerReleased({0, 0});
    EXPECT_EQ(heard(), Lines{});
}

TEST_F(QueryTest, AHandlerThatDestroysItsObjectOnPressStopsTheRest) {
    struct Destroyer : Component, ColliderPointerHandler {
        void onColliderPressed() override { object().world()->destroy(&object()); }
    };
    Object* o = thing("o", {0, 0});
    // The Destroyer sits between two Recorders. One line in the result means that delivery stopped
    // at the destroyed object, and the release finds nobody either.
    o->add<Destroyer>();
    o->add<Recorder>();
    box(o, {1, 1});
    physics.pointerPressed({0, 0});
    physics.pointerReleased({0, 0});
    EXPECT_EQ(heard(), Lines{"o pressed"});
}

TEST_F(QueryTest, BrokenOutlinesAreReportedOnceAndCollideWithNothing) {
    log::Capture capture;
    Object* bad = thing("bad", {0, 0});
    auto* c = polygon(bad, {{0, 0}, {1, 1}});
    box(thing("probe", {0.5f, 0.5f}), {2, 2}, true);
    // Two frames, because the broken outline must be reported once and not again at each step.
    frame();
    frame();
    EXPECT_EQ(heard(), Lines{});
    EXPECT_EQ(capture.count("PolygonCollider2D on 'bad': it needs at least 3 corners that are not all in a line; "
                            "give it at least 3 points that go once round the outline"),
              1u);

    // Fixing the points brings it in.
    c->points = kU;
    // Nothing was added again or switched on: the step itself has to notice the new points.
    frame();
    EXPECT_EQ(heard(), (Lines{"bad enter probe", "probe enter bad"}));

    // A crossing outline is reported but still used as well as it goes.
    auto* bow = polygon(thing("bow", {20, 0}), {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // This query has to come before the count. No frame has run since the points were set, so it
    // is the query that gets the outline checked and reported. The point is (0.2, 1) in the bow's
    // space, inside its left half, between y 0.2 and 1.8.
    EXPECT_NE(physics.overlapPoint({20.2f, 1}), nullptr);
    EXPECT_EQ(capture.count("PolygonCollider2D on 'bow': its outline crosses itself (used as well as it goes); "
                            "give it at least 3 points that go once round the outline"),
              1u);
    EXPECT_EQ(physics.overlapPoint({20.2f, 1}), bow);
}

TEST_F(QueryTest, CollidersAreRegisteredWithTheirFieldsAndCopiedWithThem) {
    const auto& reg = Registry::instance();
    const ClassInfo* base = reg.find("Collider2D");
    ASSERT_NE(base, nullptr);
    for (auto [name, own] : {std::pair{"BoxCollider2D", "size"}, std::pair{"PolygonCollider2D", "points"}}) {
        const ClassInfo* info = reg.find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->isA(*base)) << name;
        // The first two names are shared by both classes and the last is the class's own, so the
        // lookup must also find inherited fields.
        for (const char* f : {"isTrigger", "offset", own}) EXPECT_NE(info->field(f), nullptr) << name << "." << f;
    }

    // The template stands outside the world; the collider found below is the copy's.
    Object source("template");
    auto* b = source.add<BoxCollider2D>();
    b->size = {1, 1};
    b->offset = {10, 0};
    Object* copy = world.instantiate(source);
    ASSERT_NE(copy->get<BoxCollider2D>(), nullptr);
    // With the offset copied the box spans x 9.5..10.5. Without it the box would lie around 0 and
    // the query would miss.
    EXPECT_EQ(physics.overlapPoint({10.2f, 0}), copy->get<BoxCollider2D>());
}

}  // namespace
}  // namespace pb::test
