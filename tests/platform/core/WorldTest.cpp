// Lookups, destroy, handles, child order, widget placement and template copies.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace pb {
namespace {

// Checks World and Object: lookups, destruction, handles, child order, widget placement and
// copying. Each test starts from its own empty World and works on the raw pointers that create
// returns, while Ref handles show what becomes of a reference once its target is destroyed. Linker
// carries a reference in each shape the copy test needs: to an object, to a list of objects and to
// another component, beside a plain number. It is registered by name with its fields before the
// tests run.
struct Linker : Component {
    Ref<Object> inside;
    Ref<Object> outside;
    std::vector<Ref<Object>> many;
    Ref<Linker> peer;
    int value = 0;
};
const auto reg = registerComponent<Linker>("CoreTestLinker")
                     .field("inside", &Linker::inside)
                     .field("outside", &Linker::outside)
                     .field("many", &Linker::many)
                     .field("peer", &Linker::peer)
                     .field("value", &Linker::value);

struct WorldTest : ::testing::Test {
    World world;
};

TEST_F(WorldTest, LookupsSeeActiveObjectsInSceneOrder) {
    Object* a = world.create("a");
    Object* b = world.create("b");
    // x1 is created first but sits under the later root, so creation order and scene order
    // disagree and the lookups below show which one counts.
    Object* x1 = world.create("x", b);
    Object* x2 = world.create("x", a);
    x1->setTag("T");
    x2->setTag("T");
    EXPECT_EQ(world.find("x"), x2);  // a comes before b
    EXPECT_EQ(world.findAllWithTag("T"), (std::vector<Object*>{x2, x1}));
    // Only the parent is switched off, yet x2 below it drops out of both the name and the tag
    // lookups.
    a->setActive(false);
    EXPECT_EQ(world.find("x"), x1);
    EXPECT_EQ(world.findWithTag("T"), x1);
    // Moving b to the front of the roots moves its whole subtree, so x1 stays the first match even
    // after a is active again.
    b->setSiblingIndex(0);
    a->setActive(true);
    EXPECT_EQ(world.find("x"), x1);  // b now comes first
    x1->setName("y");
    EXPECT_EQ(world.find("x"), x2);
    EXPECT_EQ(world.find("y"), x1);
}

TEST_F(WorldTest, DestroyIsImmediateForLookupsAndHandles) {
    Object* p = world.create("p");
    Object* c = world.create("c", p);
    Ref<Object> hp(p), hc(c);
    // Destroying the parent takes c with it, and both handles are empty at once, without waiting
    // for endFrame.
    world.destroy(p);
    EXPECT_EQ(world.find("p"), nullptr);
    EXPECT_EQ(world.find("c"), nullptr);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_TRUE(hc.expired());
    world.destroy(p);  // twice is harmless
    world.endFrame();
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DestroyAfterDelay) {
    Object* o = world.create("o");
    world.destroyAfter(o, 0.5f);
    // Fourteen steps add up to about 0.467 s, short of the 0.5 s delay; the fifteenth step after
    // the loop reaches it.
    for (int i = 0; i < 14; ++i) world.advanceDelayedDestroys(1.0f / 30);
    EXPECT_EQ(world.find("o"), o);
    world.advanceDelayedDestroys(1.0f / 30);
    EXPECT_EQ(world.find("o"), nullptr);
}

TEST_F(WorldTest, SurvivorsOutliveSceneChanges) {
    Object* music = world.create("music");
    world.create("menu");
    world.keepAcrossLoads(music);
    world.destroySceneObjects();
    EXPECT_EQ(world.find("menu"), nullptr);
    EXPECT_EQ(world.find("music"), music);
}

TEST_F(WorldTest, SiblingIndexClampsToTheEnd) {
    Object* p = world.create("p");
    Object* a = world.create("a", p);
    world.create("b", p);
    world.create("c", p);
    // With three children the last index is 2, so 16 lands there.
    a->setSiblingIndex(16);
    EXPECT_EQ(a->siblingIndex(), 2);
    EXPECT_EQ(p->child(2), a);
}

TEST_F(WorldTest, WidgetPositionFollowsAnchorsAndParentRect) {
    Object* canvas = world.create("canvas");
    canvas->makeWidget().sizeDelta = {1920, 1200};
    Object* w = world.create("w", canvas);
    auto& r = w->makeWidget();
    r.anchorMin = r.anchorMax = {0, 1};  // top-left corner
    r.anchoredPosition = {100, -50};
    // The canvas is centred on its origin, so its top-left corner is (-960, 600), and adding (100,
    // -50) gives (-860, 550).
    EXPECT_EQ(w->localPosition(), Vec3(-860, 550, 0));
    w->setLocalPosition({0, 0, 0});
    // Local zero is the centre of the canvas, which lies 960 right of and 600 below the anchored
    // corner.
    EXPECT_EQ(w->anchoredPosition(), Vec2(960, -600));
    canvas->setLocalScale({0.5f, 0.5f, 1});
    canvas->setLocalPosition({10, 0, 0});
    // World (12, 1) less the canvas position (10, 0) is (2, 1), and dividing by the scale of 0.5
    // gives (4, 2).
    w->setPosition({12, 1, 0});
    EXPECT_NEAR(w->localPosition().x, 4, 1e-4f);
    EXPECT_NEAR(w->localPosition().y, 2, 1e-4f);
    const Rect wr = w->worldRect();
    // No size was set on w, so 50 at half scale means a default width of 100.
    EXPECT_NEAR(wr.size.x, 50, 1e-4f);
}

TEST_F(WorldTest, CopyRedirectsReferencesInsideTheCopyOnly) {
    Object* outside = world.create("outside");
    Object* root = world.create("tpl");
    Object* kid = world.create("kid", root);
    auto* l = root->add<Linker>();
    auto* kl = kid->add<Linker>();
    l->inside = kid;
    l->outside = outside;
    // The list mixes a child, an outsider and the root itself, so each entry has to be redirected
    // or kept on its own.
    l->many = {kid, outside, root};
    l->peer = kl;
    l->value = 7;

    Object* copy = world.instantiate(*root);
    auto* cl = copy->get<Linker>();
    Object* copyKid = copy->child(0);
    EXPECT_EQ(cl->inside.get(), copyKid);
    EXPECT_EQ(cl->outside.get(), outside);
    EXPECT_EQ(cl->many[0].get(), copyKid);
    EXPECT_EQ(cl->many[1].get(), outside);
    EXPECT_EQ(cl->many[2].get(), copy);
    EXPECT_EQ(cl->peer.get(), copyKid->get<Linker>());
    EXPECT_EQ(cl->value, 7);
    EXPECT_EQ(l->inside.get(), kid);  // the source is untouched
}

TEST_F(WorldTest, ReparentingKeepsWorldPositionWhenAsked) {
    Object* a = world.create("a");
    a->setLocalPosition({5, 0, 0});
    Object* b = world.create("b");
    b->setLocalPosition({1, 1, 0});
    b->setParent(a, true);
    EXPECT_NEAR(b->position().x, 1, 1e-5f);
    // World x stays 1 under a parent at 5, so local x becomes 1 - 5 = -4.
    EXPECT_NEAR(b->localPosition().x, -4, 1e-5f);
    a->setParent(b);  // would make a cycle: ignored
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace pb
