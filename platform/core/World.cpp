/*
 * Keeps the tree of live objects, indexes it by name and tag, and runs component hooks as objects
 * enter, switch on or off, run and leave. attach() links and registers a tree before running
 * hooks, so hooks can look up what came in with them. destroy() moves a subtree into graveyard_
 * and endFrame() frees it, so raw pointers gathered during a frame stay valid until then.
 * Depth-first ranks are cached and rebuilt on demand once orderDirty_ is set.
 */
#include "platform/core/World.h"

#include <algorithm>

namespace pb {

World::World() = default;

World::~World() {
    // Free the tree without running hooks: the program (or test) is over.
    graveyard_.clear();
    roots_.clear();
}

Object* World::create(std::string name, Object* parent) {
    return attach(std::make_unique<Object>(std::move(name)), parent);
}

Object* World::instantiate(const Object& source, Object* parent) {
    return attach(source.cloneTree(), parent);
}

Object* World::attach(std::unique_ptr<Object> tree, Object* parent) {
    // A parent that is destroyed or in another world is ignored, and the tree becomes a root.
    if (parent && (parent->world_ != this || parent->destroyed_)) parent = nullptr;
    Object* raw = tree.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(tree));
    raw->setWorldRecursive(this);
    registerTree(*raw);
    markOrderDirty();
    raw->refreshActive(parent ? parent->activeInHierarchy_ : true, false);
    // Comes last because a hook may look up, move or destroy objects, this one included; the
    // pointer returned may be to an object already in graveyard_.
    if (raw->activeInHierarchy_) runActivationHooks(*raw);
    return raw;
}

void World::attachRoots(std::vector<std::unique_ptr<Object>> roots) {
    std::vector<Object*> added;
    for (auto& r : roots) {
        Object* raw = r.get();
        raw->parent_ = nullptr;
        roots_.push_back(std::move(r));
        raw->setWorldRecursive(this);
        registerTree(*raw);
        raw->refreshActive(true, false);
        added.push_back(raw);
    }
    markOrderDirty();
    // A second pass, so that a hook in the first root can find objects of the last. An earlier
    // hook may have destroyed a later root, hence the check.
    for (Object* r : added)
        if (!r->destroyed_ && r->activeInHierarchy_) runActivationHooks(*r);
}

void World::registerTree(Object& o) {
    ++objectCount_;
    indexAdd(byName_, o.name_, &o);
    indexAdd(byTag_, o.tag_, &o);
    for (auto& ch : o.children_) registerTree(*ch);
}

// Takes out this one object, not its children, and must run while name_ and tag_ are still the
// keys it was indexed under.
void World::unregister(Object& o) {
    --objectCount_;
    indexRemove(byName_, o.name_, &o);
    indexRemove(byTag_, o.tag_, &o);
}

void World::indexAdd(Index& idx, const std::string& key, Object* o) { idx[key].push_back(o); }

void World::indexRemove(Index& idx, const std::string& key, Object* o) {
    auto it = idx.find(key);
    if (it == idx.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
    if (v.empty()) idx.erase(it);
}

// The reference is to the cache itself, which a later call may rebuild in place; copy it before
// running hooks, as runFrame() does. Parents come before children: root A with child B, then root
// C, get ranks 0, 1 and 2.
const std::vector<Object*>& World::sceneOrder() {
    if (!orderDirty_) return order_;
    order_.clear();
    order_.reserve(objectCount_);
    auto walk = [&](auto& self, Object& o) -> void {
        o.order_ = static_cast<uint32_t>(order_.size());
        order_.push_back(&o);
        for (auto& ch : o.children_) self(self, *ch);
    };
    for (auto& r : roots_) walk(walk, *r);
    orderDirty_ = false;
    return order_;
}

size_t World::sceneRank(const Object& o) {
    sceneOrder();
    return o.order_;
}

Object* World::firstActive(const Index& idx, std::string_view key) {
    auto it = idx.find(key);
    if (it == idx.end()) return nullptr;
    const auto& list = it->second;
    // Ranks matter only between rivals, so a single candidate spares the rebuild.
    if (list.size() > 1) sceneOrder();
    Object* best = nullptr;
    for (Object* o : list)
        if (o->activeInHierarchy_ && (!best || o->order_ < best->order_)) best = o;
    return best;
}

Object* World::find(std::string_view name) { return firstActive(byName_, name); }
Object* World::findWithTag(std::string_view tag) { return firstActive(byTag_, tag); }

std::vector<Object*> World::findAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (Object* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
    if (out.size() > 1) {
        sceneOrder();
        std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->order_ < b->order_; });
    }
    return out;
}

void World::destroy(Object* o) {
    if (!o || o->destroyed_ || o->world_ != this) return;
    // Out of lookups at once; hooks run after, so they cannot find what is going away.
    std::vector<Object*> subtree;
    auto collect = [&](auto& self, Object& n) -> void {
        // A hook of a child's destroy() may destroy the parent while the child is still attached;
        // skipping the child here keeps it from being unregistered and counted twice.
        if (n.destroyed_) return;
        n.destroyed_ = true;
        unregister(n);
        subtree.push_back(&n);
        for (auto& ch : n.children_) self(self, *ch);
    };
    collect(collect, *o);
    markOrderDirty();

    // The whole subtree gets onDisabled before any of it gets onDestroyed. The flag is cleared
    // before the call, so a nested disable does not run the hook again.
    for (Object* n : subtree)
        for (auto& c : n->components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisabled();
            }
    for (Object* n : subtree)
        for (auto& c : n->components_)
            if (c->created_) c->onDestroyed();
    // Cleared only after the hooks, so that code reading life_->object still sees the object while
    // they run.
    for (Object* n : subtree) n->life_->object = nullptr;

    // Detach (the parent may itself have been destroyed by a hook meanwhile).
    auto& from = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == o; });
    if (it != from.end()) {
        graveyard_.push_back(std::move(*it));
        from.erase(it);
    }
    o->parent_ = nullptr;
    // The hooks may have rebuilt the scene order while the subtree was still attached.
    markOrderDirty();
    // A copy, so a listener may add or remove listeners; one removed during the round is still
    // called in it.
    const auto listeners = destroyListeners_;
    for (auto& [id, fn] : listeners) fn(*o);
}

int World::addDestroyListener(std::function<void(Object&)> fn) {
    destroyListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void World::removeDestroyListener(int id) {
    std::erase_if(destroyListeners_, [id](const auto& l) { return l.first == id; });
}

void World::destroyAfter(Object* o, float seconds) {
    if (!o || o->destroyed_ || o->world_ != this) return;
    if (seconds <= 0) {
        destroy(o);
        return;
    }
    delayed_.push_back({Ref<Object>(o), seconds});
}

void World::advanceDelayedDestroys(float dt) {
    if (delayed_.empty()) return;
    std::vector<Object*> due;
    for (auto& d : delayed_) {
        d.remaining -= dt;
        // The margin absorbs rounding from repeated subtraction: with 0.0000005 s left the object
        // is due now, not a frame later.
        if (d.remaining <= 1e-6f && d.target) due.push_back(d.target.get());
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 1e-6f || !d.target; });
    // Runs once the list is settled, since hooks may call destroyAfter() and grow delayed_. An
    // object queued twice is destroyed once, as destroy() ignores the second call.
    for (Object* o : due) destroy(o);
}

void World::destroySceneObjects() {
    // Gathered first because destroy() erases from roots_.
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!r->survivesLoads_) doomed.push_back(r.get());
    for (Object* o : doomed) destroy(o);
}

void World::keepAcrossLoads(Object* o) {
    if (!o || o->destroyed_ || o->world_ != this) return;
    // destroySceneObjects() reads the mark on roots only; left under a doomed parent, the object
    // would go with it.
    o->setParent(nullptr, true);
    o->survivesLoads_ = true;
}

void World::endFrame() { graveyard_.clear(); }

void World::queueFirstRun(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingFirstRuns_.push_back(Ref<Component>(&c));
}

void World::enableComponent(Component& c) {
    if (!c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnabled();
    }
    queueFirstRun(c);
}

void World::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisabled();
}

void World::runActivationHooks(Object& root) {
    if (root.destroyed_ || !root.activeInHierarchy_) return;
    // The size is read afresh each time, as a hook may add components. A hook may also destroy or
    // switch off root, so both are checked after it and the rest is then skipped. A disabled
    // component still gets onCreated, but not onEnabled.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.onCreated();
        }
        if (root.destroyed_ || !root.activeInHierarchy_) return;
        if (c.enabled_) enableComponent(c);
        if (root.destroyed_ || !root.activeInHierarchy_) return;
    }
    // Hooks may add or move children: walk what was there, skipping what left.
    std::vector<Object*> kids;
    kids.reserve(root.children_.size());
    for (auto& ch : root.children_) kids.push_back(ch.get());
    for (Object* ch : kids)
        if (ch->parent_ == &root) runActivationHooks(*ch);
}

void World::runDeactivationHooks(Object& root) {
    // Expects the active flag to be cleared already; a child that a hook has switched on again is
    // left alone.
    if (root.destroyed_ || root.activeInHierarchy_) return;
    for (size_t i = 0; i < root.components_.size(); ++i) disableComponent(*root.components_[i]);
    std::vector<Object*> kids;
    for (auto& ch : root.children_) kids.push_back(ch.get());
    for (Object* ch : kids)
        if (ch->parent_ == &root) runDeactivationHooks(*ch);
}

void World::runFirstRuns() {
    // Components queued while these run wait for the next frame.
    std::vector<Ref<Component>>& due = firstRunsDue_;
    due.swap(pendingFirstRuns_);
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled again
        c->started_ = true;
        c->onFirstRun();
    }
    due.clear();
}

void World::runFrame() {
    // A copy, since a frame call may add or remove objects; kept to spare an allocation a frame.
    std::vector<Object*>& snapshot = frameSnapshot_;
    const auto& order = sceneOrder();
    snapshot.assign(order.begin(), order.end());
    for (Object* o : snapshot) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Asked before each component, as the last onFrame may have destroyed or switched off
            // this object.
            if (o->destroyed_ || !o->activeInHierarchy_) break;
            Component& c = *o->components_[i];
            if (c.enabled_ && c.started_) c.onFrame();
        }
    }
}

}  // namespace pb
