// Trigger notifications: enter and leave on both objects, the ways a contact can end, and
// handlers that change the world while they are being told.
#include "PhysicsFixture.h"

namespace pb::test {
namespace {

using Lines = std::vector<std::string>;

// Moves, switches and destroys objects by hand and compares the exact list of notifications after
// each step. The physics step finds new contacts and those ended by movement, while switching off
// or destroying tells the leave within the call itself. The order in the lists is part of what is
// checked: scene order decides who is told first, and in one step leaves precede enters.
struct TriggerTest : PhysicsTest {};

TEST_F(TriggerTest, EnterAndLeaveReachBothObjectsWithTheOthersTag) {
    Object* slot = thing("slot", {0, 0});
    box(slot, {2, 2}, true);
    Object* piece = thing("piece", {5, 0});
    auto* pieceBox = box(piece, {1, 1});
    frame();
    EXPECT_EQ(heard(), Lines{});

    // The slot reaches to x 1 and the piece starts at 0.9.
    piece->setLocalPosition({1.4f, 0, 0});  // edges 0.1 apart inside
    frame();
    EXPECT_EQ(heard(), (Lines{"slot enter piece", "piece enter slot"}));
    EXPECT_TRUE(physics.touching(*slot->get<BoxCollider2D>(), *pieceBox));
    // One frame without movement and one with movement inside the slot: neither may repeat the
    // enter.
    frame();
    piece->setLocalPosition({0.3f, 0.2f, 0});
    frame();
    EXPECT_EQ(heard(), Lines{}) << "staying inside is no news";

    piece->setLocalPosition({1.6f, 0, 0});  // 0.1 apart outside
    frame();
    EXPECT_EQ(heard(), (Lines{"slot exit piece", "piece exit slot"}));
    EXPECT_FALSE(physics.touching(*slot->get<BoxCollider2D>(), *pieceBox));
}

TEST_F(TriggerTest, PairsWithoutATriggerAndCollidersOfOneObjectStaySilent) {
    Object* a = thing("a", {0, 0});
    box(a, {2, 2});
    Object* b = thing("b", {0.5f, 0});
    box(b, {2, 2});
    // It stands clear of a and b. Its two boxes cover each other fully and one is a trigger, so
    // they stay silent just because they share an object.
    Object* both = thing("both", {3, 3});
    box(both, {1, 1}, true);
    box(both, {1, 1});
    frame();
    EXPECT_EQ(heard(), Lines{});

    // a and b have overlapped since the first frame, so the enter comes from the flag alone, with
    // no movement.
    b->get<BoxCollider2D>()->isTrigger = true;  // a flag changed at run time counts
    frame();
    EXPECT_EQ(heard(), (Lines{"a enter b", "b enter a"}));
}

TEST_F(TriggerTest, NotificationsFollowSceneOrderAndLeavesComeFirst) {
    Object* s1 = thing("s1", {-0.6f, 0});
    Object* s2 = thing("s2", {0, 0});
    Object* s3 = thing("s3", {0.6f, 0});
    // The slots end 0.1 short of each other. As triggers they would otherwise report one another
    // and spoil the expected list.
    for (Object* s : {s1, s2, s3}) box(s, {0.5f, 0.5f}, true);
    Object* piece = thing("piece", {10, 0});
    box(piece, {2, 0.5f});
    // Puts s3 ahead of s1 and s2, so the order follows the siblings and not the order of creation.
    s3->setSiblingIndex(0);
    frame();
    // The piece now spans x -1..1 and enters all three slots in one step.
    piece->setLocalPosition({0, 0, 0});
    frame();
    EXPECT_EQ(heard(), (Lines{"s3 enter piece", "piece enter s3", "s1 enter piece", "piece enter s1",
                              "s2 enter piece", "piece enter s2"}));

    // From s2 to a slot beside it in one frame: leaving reads before entering.
    s1->setLocalPosition({-10, 0, 0});
    s3->setLocalPosition({-20, 0, 0});
    box(thing("s4", {3, 0}), {0.5f, 0.5f}, true);
    // With the piece first in the scene, it is also told first in each pair below.
    piece->setSiblingIndex(0);
    frame();
    // Drops the leaves of s1 and s3, which were moved away above.
    heard();
    s2->setLocalPosition({-30, 0, 0});
    // At x 2..4 the piece has left s2 and touches s4, so one step holds both a leave and an enter.
    piece->setLocalPosition({3, 0, 0});
    frame();
    EXPECT_EQ(heard(), (Lines{"piece exit s2", "s2 exit piece", "piece enter s4", "s4 enter piece"}));
}

TEST_F(TriggerTest, EndingAContactTellsWhoRemainsAtOnceAndStartingAgainEnters) {
    struct Case {
        const char* how;
        std::function<void(World&, Object&)> end;
        std::function<void(Object&)> restart;  // none: the piece is gone
        // With just the collider off, both objects can still listen and both are told. An inactive
        // or destroyed piece hears nothing, so the slot's line stands alone.
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"collider switched off", [](World&, Object& o) { o.get<BoxCollider2D>()->setEnabled(false); },
         [](Object& o) { o.get<BoxCollider2D>()->setEnabled(true); }, {"slot exit piece", "piece exit slot"}},
        {"object deactivated", [](World&, Object& o) { o.setActive(false); },
         [](Object& o) { o.setActive(true); }, {"slot exit piece"}},
        {"parent deactivated", [](World&, Object& o) { o.parent()->setActive(false); },
         [](Object& o) { o.parent()->setActive(true); }, {"slot exit piece"}},
        {"object destroyed", [](World& w, Object& o) { w.destroy(&o); }, nullptr, {"slot exit piece"}},
        {"parent destroyed", [](World& w, Object& o) { w.destroy(o.parent()); }, nullptr, {"slot exit piece"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case gets its own world, so nothing left by one case can touch the next. The list
        // of calls is still the shared one, and heard() empties it between checks.
        World w;
        Physics2D p(w);
        Object* slot = w.create("slot");
        slot->setTag("slot");
        slot->add<Recorder>();
        auto* area = slot->add<BoxCollider2D>();
        area->size = {2, 2};
        area->isTrigger = true;
        // The holder gives the parent cases something to switch off or destroy. It has no Recorder
        // and so adds no lines.
        Object* piece = w.create("piece", w.create("holder"));
        piece->setTag("piece");
        piece->add<Recorder>();
        piece->add<BoxCollider2D>()->size = {1, 1};
        p.step();
        EXPECT_EQ(heard(), (Lines{"slot enter piece", "piece enter slot"}));

        // No step runs before the check, so the leave must be told inside this call.
        c.end(w, *piece);
        EXPECT_EQ(heard(), c.expected) << "delivered at once";
        // Steps before and after endFrame(), because the contact must not be ended a second time
        // at either point.
        p.step();
        w.endFrame();
        p.step();
        EXPECT_EQ(heard(), Lines{}) << "and only once";
        if (!c.restart) continue;
        // Unlike a leave, an enter is not told here but in the next step.
        c.restart(*piece);
        EXPECT_EQ(heard(), Lines{}) << "entering waits for the trigger phase";
        p.step();
        EXPECT_EQ(heard(), (Lines{"slot enter piece", "piece enter slot"}));
    }
}

TEST_F(TriggerTest, SwitchingTheTriggerOffEndsEveryContactInSceneOrder) {
    Object* slot = thing("slot", {0, 0});
    auto* area = box(slot, {4, 4}, true);
    // a and b also overlap each other, but neither is a trigger, so that pair adds nothing.
    for (const char* n : {"a", "b"}) box(thing(n, {0, 0}), {1, 1});
    frame();
    heard();
    // Both sides of one contact are told before the next contact begins.
    area->setEnabled(false);
    EXPECT_EQ(heard(), (Lines{"slot exit a", "a exit slot", "slot exit b", "b exit slot"}));
}

TEST_F(TriggerTest, ADestroyedObjectHearsNothingMoreAndItsPendingEntersAreDropped) {
    // The slot destroys whatever enters it: each piece's leave follows its enter at once.
    Object* slot = thing("slot", {0, 0});
    box(slot, {2, 2}, true);
    // The slot comes first in the scene, so it destroys p1 before p1 was told of the contact. p1's
    // own enter is dropped, and the slot hears the leave before it hears of p2.
    slot->get<Recorder>()->onEnter = [this](Recorder&, Collider2D& other) { world.destroy(&other.object()); };
    Object* p1 = thing("p1", {0, 0});
    box(p1, {1, 1});
    Object* p2 = thing("p2", {0.2f, 0});
    box(p2, {1, 1});
    frame();
    EXPECT_EQ(heard(), (Lines{"slot enter p1", "slot exit p1", "slot enter p2", "slot exit p2"}));
    EXPECT_EQ(world.find("p1"), nullptr);
    frame();
    EXPECT_EQ(heard(), Lines{});

    // A piece that destroys itself on its first enter: the slots after it never hear of it.
    Object* piece = thing("piece", {10, 0});
    box(piece, {1, 1});
    // Here the piece is told first and is gone before s1 hears anything. s1 still gets its enter
    // and then the leave, so the two stay paired, while the contact with s2 is dropped whole.
    piece->get<Recorder>()->onEnter = [this](Recorder& self, Collider2D&) { world.destroy(&self.object()); };
    // The piece spans y -0.5..0.5, this slot y 0.3..1.3 and the next -1.3..-0.3: each overlaps the
    // piece by 0.2 and they do not touch each other.
    box(thing("s1", {10, 0.8f}), {2, 1}, true);
    box(thing("s2", {10, -0.8f}), {2, 1}, true);
    frame();
    EXPECT_EQ(heard(), (Lines{"piece enter s1", "s1 enter piece", "s1 exit piece"}));
    frame();
    EXPECT_EQ(heard(), Lines{});
}

TEST_F(TriggerTest, HandlersMaySwitchCollidersAndMoveThingsWhileBeingTold) {
    // A block that counts once: it switches its own area off when the cursor enters.
    Object* block = thing("block", {0, 0});
    auto* area = box(block, {2, 2}, true);
    // The contact ends while the cursor has yet to be told of it. The leaves wait until both sides
    // have had their enter.
    block->get<Recorder>()->onEnter = [area](Recorder&, Collider2D&) { area->setEnabled(false); };
    Object* cursor = thing("cursor", {0, 0});
    box(cursor, {1, 1});
    frame();
    EXPECT_EQ(heard(), (Lines{"block enter cursor", "cursor enter block", "block exit cursor", "cursor exit block"}));

    // A pad that throws what enters it far away: the leave comes with the next step.
    Object* pad = thing("pad", {20, 0});
    box(pad, {2, 2}, true);
    pad->get<Recorder>()->onEnter = [](Recorder&, Collider2D& other) {
        // Moving ends no contact by itself; the step compares positions, so the leave shows up one
        // frame later.
        other.object().setLocalPosition({-50, 0, 0});
    };
    // The block's area is already off, so leaving it brings no second leave.
    cursor->setLocalPosition({20, 0, 0});
    frame();
    EXPECT_EQ(heard(), (Lines{"cursor enter pad", "pad enter cursor"}));
    frame();
    EXPECT_EQ(heard(), (Lines{"cursor exit pad", "pad exit cursor"}));

    // Destroying the whole scene from inside a notification.
    Object* bomb = thing("bomb", {-50, 0});
    // The bomb stands where the pad has thrown the cursor, so they touch in the next step.
    box(bomb, {2, 2}, true);
    bomb->get<Recorder>()->onEnter = [this](Recorder&, Collider2D&) { world.destroySceneObjects(); };
    frame();
    EXPECT_EQ(heard(), (Lines{"cursor enter bomb", "bomb enter cursor"})) << "the bomb's own leave comes too late";
    // A further step has to cope with the objects of the last contact being gone.
    frame();
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(TriggerTest, ShapesShrunkToNothingLeave) {
    Object* bucket = thing("bucket", {0, 0});
    box(bucket, {2, 2}, true);
    Object* item = thing("item", {0, 0});
    box(item, {1, 1});
    frame();
    heard();
    // The box shrinks to a point in the middle of the bucket. A shape without area touches
    // nothing, even there.
    item->setLocalScale({0, 0, 0});
    frame();
    EXPECT_EQ(heard(), (Lines{"bucket exit item", "item exit bucket"}));
    item->setLocalScale({1, 1, 1});
    frame();
    EXPECT_EQ(heard(), (Lines{"bucket enter item", "item enter bucket"}));
}

// Uses no fixture, because PhysicsTest makes its Physics2D before a test can add a collider.
TEST(PhysicsService, CollidersWithoutServiceAreInertAndJoinOneMadeLater) {
    World world;
    Object* o = world.create("o");
    auto* b = o->add<BoxCollider2D>();
    b->size = {1, 1};
    // Switching off and on has to work while there is no service to tell.
    b->setEnabled(false);
    b->setEnabled(true);
    // The service is made last and must take in colliders that already exist.
    Physics2D physics(world);
    EXPECT_EQ(physics.overlapPoint({0.2f, 0.2f}), b);
    world.destroy(o);
    EXPECT_EQ(physics.overlapPoint({0.2f, 0.2f}), nullptr);
}

}  // namespace
}  // namespace pb::test
