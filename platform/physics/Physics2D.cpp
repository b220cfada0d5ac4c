/*
 * Keeps one ColliderBody per registered collider, files its bounds in a Box2D tree, and turns
 * changes of overlap into enter and leave events. A step refreshes the shapes, works out pairs
 * only for bodies marked as changed, then sorts, queues and delivers the events; removing a
 * collider feeds the same queue. The `touching` lists, kept on both bodies of a pair, are the
 * record that steps, removal and delivery all rely on. Point queries refresh and search the same
 * tree.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/ColliderPointerHandler.h"
#include "platform/physics/TriggerHandler.h"

namespace pb {

struct Physics2D::Tree {
    b2DynamicTree tree;

    // The bodies whose bounds meet `box`, into `found` (emptied first).
    void query(const b2AABB& box, std::vector<ColliderBody*>& found) const {
        // The tree stores slightly enlarged boxes, so what is found here is a set of candidates;
        // callers still test the exact shapes.
        found.clear();
        struct Collect {
            const b2DynamicTree& tree;
            std::vector<ColliderBody*>& found;
            bool QueryCallback(int32 id) {
                found.push_back(static_cast<ColliderBody*>(tree.GetUserData(id)));
                // True tells Box2D to go on with the search; false would end it at the first hit.
                return true;
            }
        } collect{tree, found};
        tree.Query(&collect, box);
    }
};

namespace {

// Positions in the world's scene order; objects outside the world (already destroyed) last.
class SceneRanks {
public:
    explicit SceneRanks(World& world) : world_(world) {}
    size_t of(const Object& o) {
        // The highest value sorts last, and two objects that are both gone compare equal.
        return o.world() == &world_ && !o.destroyed() ? world_.sceneRank(o) : std::numeric_limits<size_t>::max();
    }

private:
    World& world_;
};

// Calls `call` on every component of `o` that implements T. Handlers may add components,
// destroy or deactivate the object: each call looks again first.
template <class T, class F>
void forEachHandler(Object& o, F&& call) {
    // The count is taken once, so components a handler adds are not called in this round. Going by
    // index keeps working when the list grows during a call.
    const size_t count = o.components().size();
    for (size_t i = 0; i < count; ++i) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        if (auto* h = dynamic_cast<T*>(o.components()[i].get())) call(*h);
    }
}

size_t componentIndex(const Collider2D& c) {
    const auto& list = c.object().components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}

}  // namespace

Physics2D::Physics2D(World& world) : world_(world), tree_(std::make_unique<Tree>()) {
    world_.provide<Physics2D>(this);
    // Colliders that became active before the service existed join now.
    for (Object* o : world_.sceneOrder())
        for (const auto& c : o->components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->isActiveAndEnabled())
                add(*collider);
}

Physics2D::~Physics2D() {
    // Withdraws only its own registration; a service provided later in its place stays.
    if (world_.service<Physics2D>() == this) world_.provide<Physics2D>(nullptr);
}

void Physics2D::add(Collider2D& collider) {
    // A second add of the same collider changes nothing, which keeps one body per collider. The
    // tree entry is made later, in syncAll().
    if (byCollider_.count(&collider)) return;
    auto body = std::make_unique<ColliderBody>(collider);
    byCollider_[&collider] = body.get();
    bodies_.push_back(std::move(body));
}

void Physics2D::remove(Collider2D& collider) {
    auto it = byCollider_.find(&collider);
    if (it == byCollider_.end()) return;
    ColliderBody* body = it->second;
    // Unregistering comes before any delivery, so deliver() drops enters of this collider that are
    // still queued.
    byCollider_.erase(it);
    if (body->proxy >= 0) tree_->tree.DestroyProxy(body->proxy);

    std::vector<Event> ended;
    for (ColliderBody* other : body->touching) {
        std::erase(other->touching, body);
        // An enter still waiting for its turn goes with its leave: nobody has heard of it.
        auto isWaitingEnter = [&](const Event& e) {
            // sortByScene() may have put either collider first, so both orders are compared.
            return e.enter && ((e.first == &collider && e.second == &other->collider()) ||
                               (e.second == &collider && e.first == &other->collider()));
        };
        if (auto w = std::find_if(pending_.begin(), pending_.end(), isWaitingEnter); w != pending_.end())
            pending_.erase(w);
        else if (auto c = std::find_if(caused_.begin(), caused_.end(), isWaitingEnter); c != caused_.end())
            caused_.erase(c);
        else
            ended.push_back({false, &collider, &other->collider()});
    }
    // The body goes before handlers run, since they may add or remove colliders themselves. The
    // events point to colliders, not bodies.
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });

    sortByScene(ended);
    queue(ended);
    deliverPending();
}

ColliderBody* Physics2D::bodyOf(const Collider2D& c) const {
    auto it = byCollider_.find(&c);
    return it == byCollider_.end() ? nullptr : it->second;
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const {
    const ColliderBody* ba = bodyOf(a);
    const ColliderBody* bb = bodyOf(b);
    // Contacts are recorded on both sides, so searching one list is enough.
    return ba && bb && std::find(ba->touching.begin(), ba->touching.end(), bb) != ba->touching.end();
}

void Physics2D::syncAll() {
    b2DynamicTree& tree = tree_->tree;
    for (auto& body : bodies_) {
        // Taken before sync() changes the bounds: the tree uses the distance moved to stretch its
        // box in that direction.
        const b2Vec2 before = body->bounds().GetCenter();
        if (!body->sync()) continue;
        // Stays set until findContacts() clears it, so a change first noticed by overlapPoint()
        // still gets its pairs in the next step.
        body->needsPairs = true;
        // A body without shapes leaves the tree, but it is still marked, so the next step ends its
        // contacts.
        if (body->empty()) {
            if (body->proxy >= 0) tree.DestroyProxy(body->proxy);
            body->proxy = -1;
        } else if (body->proxy < 0) {
            body->proxy = tree.CreateProxy(body->bounds(), body.get());
        } else {
            tree.MoveProxy(body->proxy, body->bounds(), body->bounds().GetCenter() - before);
        }
    }
}

void Physics2D::step() {
    syncAll();
    // Must advance before the loop, because findContacts() recognises partners already handled by
    // this number.
    ++stepCount_;
    stepEvents_.clear();
    for (auto& body : bodies_)
        if (body->needsPairs) findContacts(*body, stepEvents_);
    sortByScene(stepEvents_);
    // No handler has run up to here, so the loop over the bodies cannot be disturbed by one. The
    // events are copied into the queue.
    queue(stepEvents_);
    deliverPending();
}

void Physics2D::findContacts(ColliderBody& body, std::vector<Event>& out) {
    body.needsPairs = false;
    body.pairedStep = stepCount_;
    // A partner worked out earlier in this step has settled its pair with this body already.
    auto settled = [&](const ColliderBody* other) { return other->pairedStep == stepCount_; };

    std::vector<ColliderBody*>& now = now_;
    now.clear();
    // With no shapes `now` stays empty, and the contacts not yet settled all end below.
    if (!body.empty()) {
        tree_->query(body.bounds(), near_);
        for (ColliderBody* other : near_) {
            if (other == &body || &other->object() == &body.object() || settled(other)) continue;
            if (!body.isTrigger() && !other->isTrigger()) continue;
            if (body.overlaps(*other)) now.push_back(other);
        }
    }

    std::vector<ColliderBody*>& before = before_;
    // A copy, because the loop below erases from body.touching, and the last loop needs the
    // contacts as they were.
    before.assign(body.touching.begin(), body.touching.end());
    for (ColliderBody* other : before) {
        // Say A and B both move into each other. A's turn records the pair on both bodies; in B's
        // turn A is in `before` but was kept out of `now`, and without this test B would end the
        // new contact at once.
        if (settled(other) || std::find(now.begin(), now.end(), other) != now.end()) continue;
        std::erase(body.touching, other);
        std::erase(other->touching, &body);
        out.push_back({false, &body.collider(), &other->collider()});
    }
    for (ColliderBody* other : now) {
        if (std::find(before.begin(), before.end(), other) != before.end()) continue;
        body.touching.push_back(other);
        other->touching.push_back(&body);
        out.push_back({true, &body.collider(), &other->collider()});
    }
}

void Physics2D::sortByScene(std::vector<Event>& events) {
    if (events.empty()) return;
    SceneRanks ranks(world_);
    for (Event& e : events)
        if (ranks.of(e.second->object()) < ranks.of(e.first->object())) std::swap(e.first, e.second);
    // Leaves before enters, so that moving from one area to the next reads in that order.
    std::stable_sort(events.begin(), events.end(), [&](const Event& a, const Event& b) {
        // False sorts before true, so a leave of ranks 2 and 5 precedes an enter of ranks 0 and 3.
        return std::tuple(a.enter, ranks.of(a.first->object()), ranks.of(a.second->object())) <
               std::tuple(b.enter, ranks.of(b.first->object()), ranks.of(b.second->object()));
    });
}

void Physics2D::queue(const std::vector<Event>& events) {
    // Events raised inside a handler are kept apart so that deliverPending() can place them ahead
    // of those already waiting.
    if (delivering_)
        caused_.insert(caused_.end(), events.begin(), events.end());
    else
        pending_.insert(pending_.end(), events.begin(), events.end());
}

void Physics2D::deliverPending() {
    // A call from inside a handler returns here; the outer loop delivers what it queued.
    if (delivering_) return;
    delivering_ = true;
    struct Done {
        bool& flag;
        // Resets the flag even when a handler throws; otherwise nothing would be delivered again.
        ~Done() { flag = false; }
    } done{delivering_};
    while (!pending_.empty()) {
        // Copied and popped first, since a handler that removes a collider may erase entries from
        // the queue.
        const Event e = pending_.front();
        pending_.pop_front();
        deliver(e);
        // If A is delivered while B waits and its handlers cause X and Y, the queue becomes X, Y,
        // B.
        pending_.insert(pending_.begin(), caused_.begin(), caused_.end());
        caused_.clear();
    }
}

void Physics2D::deliver(const Event& e) {
    // Leaves skip this test: their contact was taken off the lists before they were queued.
    if (e.enter) {
        // Only a contact that still holds is announced.
        const ColliderBody* a = bodyOf(*e.first);
        const ColliderBody* b = bodyOf(*e.second);
        if (!a || !b || std::find(a->touching.begin(), a->touching.end(), b) == a->touching.end()) return;
    }
    auto announce = [&](Object& o, Collider2D& other) {
        forEachHandler<TriggerHandler>(o, [&](TriggerHandler& h) {
            if (e.enter)
                h.onTriggerEnter(other);
            else
                h.onTriggerExit(other);
        });
    };
    announce(e.first->object(), *e.second);
    announce(e.second->object(), *e.first);
}

Collider2D* Physics2D::overlapPoint(Vec2 world) {
    // Counts movement since the last step, so the answer fits the current positions.
    syncAll();
    const b2Vec2 p(world.x * kBox2DUnitsPerWorldUnit, world.y * kBox2DUnitsPerWorldUnit);
    SceneRanks ranks(world_);
    Collider2D* best = nullptr;
    // A box of no size, in Box2D units; contains() below takes the point in world units.
    tree_->query(b2AABB{p, p}, pointHits_);
    for (ColliderBody* body : pointHits_) {
        if (!body->contains(world)) continue;
        Collider2D& c = body->collider();
        if (best) {
            // The higher rank wins. For colliders at component positions 1 and 3 of one object, 1
            // wins in whichever order the tree reports them.
            const size_t rc = ranks.of(c.object()), rb = ranks.of(best->object());
            // Same object: its first collider answers.
            if (rc < rb || (rc == rb && componentIndex(c) > componentIndex(*best))) continue;
        }
        best = &c;
    }
    return best;
}

void Physics2D::pointerPressed(Vec2 world) {
    Collider2D* hit = overlapPoint(world);
    // A press that hits nothing also clears the object remembered from an earlier one.
    pressed_ = hit ? &hit->object() : nullptr;
    if (hit) forEachHandler<ColliderPointerHandler>(hit->object(), [](auto& h) { h.onColliderPressed(); });
}

void Physics2D::pointerReleased(Vec2 /*world*/) {
    Object* o = pressed_.get();
    // Cleared before the handlers run, so a press started by one of them is not wiped out
    // afterwards.
    pressed_ = nullptr;
    if (o) forEachHandler<ColliderPointerHandler>(*o, [](auto& h) { h.onColliderReleased(); });
}

}  // namespace pb
