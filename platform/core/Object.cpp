/*
 * Implements the nodes of the scene tree: ownership, activity, transforms, components and deep
 * copies. A parent's child list, or the world's root list, owns a node; parent_ is a plain back
 * pointer that has to change together with those lists. Transforms are stored relative to the
 * parent and world values are computed by walking up, so moving an ancestor needs no update below
 * it. Activity is cached per node instead, and refreshActive brings a subtree up to date after a
 * change above it.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/World.h"

namespace pb {

Object::Object(std::string name) : name_(std::move(name)), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::~Object() {
    // Children first, so that nothing below refers to a half-destroyed parent.
    children_.clear();
    components_.clear();
    // Handles share this ObjectLife and may outlive the object; emptying it makes them read as
    // null. Children and components are torn down before this line.
    life_->object = nullptr;
}

void Object::setName(std::string name) {
    // The index is keyed by the old name, so the entry has to go before name_ changes. Destroyed
    // objects are skipped, so renaming one cannot index it again.
    if (world_ && !destroyed_) world_->indexRemove(world_->byName_, name_, this);
    name_ = std::move(name);
    if (world_ && !destroyed_) world_->indexAdd(world_->byName_, name_, this);
}

void Object::setTag(std::string tag) {
    if (world_ && !destroyed_) world_->indexRemove(world_->byTag_, tag_, this);
    tag_ = std::move(tag);
    if (world_ && !destroyed_) world_->indexAdd(world_->byTag_, tag_, this);
}

void Object::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true, true);
}

void Object::refreshActive(bool parentActive, bool notify) {
    const bool before = activeInHierarchy_;
    // Set the whole subtree first, so hooks that look around see the final state.
    auto propagate = [](auto& self, Object& o, bool pa) -> void {
        o.activeInHierarchy_ = pa && o.activeSelf_;
        for (auto& ch : o.children_) self(self, *ch, o.activeInHierarchy_);
    };
    propagate(propagate, *this, parentActive);
    // If this object's own result did not change, nothing below it did either. Switching on a
    // child of an inactive parent sets activeSelf_ but leaves activeInHierarchy_ false, so no
    // hooks run.
    if (!notify || !world_ || destroyed_ || before == activeInHierarchy_) return;
    if (activeInHierarchy_)
        world_->runActivationHooks(*this);
    else
        world_->runDeactivationHooks(*this);
}

Object* Object::findDescendant(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (auto* d = ch->findDescendant(name)) return d;
    }
    return nullptr;
}

bool Object::isAncestorOf(const Object& o) const {
    for (const Object* p = o.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this || destroyed_) return;
    // Moving under a descendant would close a cycle cut off from the roots. Both ends have to
    // share a world because the move leaves world_ as it is.
    if (newParent && (isAncestorOf(*newParent) || newParent->world_ != world_ || newParent->destroyed_)) return;
    if (!newParent && !world_) return;  // a template's root stays its root
    const Vec3 pos = position();
    const Quat rot = rotation();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is lifted out before the erase; erasing a filled slot would destroy this object
    // inside its own method.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    auto& to = newParent ? newParent->children_ : world_->roots_;
    to.push_back(std::move(self));
    parent_ = newParent;
    if (world_) world_->markOrderDirty();

    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true, true);
}

Object* Object::addChild(std::unique_ptr<Object> child) {
    if (!child || child->world_ || destroyed_) return nullptr;
    if (world_) return world_->attach(std::move(child), this);
    Object* raw = child.get();
    raw->parent_ = this;
    raw->refreshActive(activeInHierarchy_, false);
    children_.push_back(std::move(child));
    return raw;
}

int Object::siblingIndex() const {
    // A root outside any world has no list to stand in; the search runs over its own children,
    // finds no match and gives 0.
    const auto& list = parent_ ? parent_->children_ : (world_ ? world_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    if (!parent_ && !world_) return;
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    // The target index counts after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    if (world_) world_->markOrderDirty();
}

// Gives the point in the parent's local space from which anchoredPosition is measured; needs rect_
// to be set. For a 200 by 100 parent with a central pivot, min is (-100, -50), so anchors (0, 0)
// to (1, 1) with pivot (0, 0.5) give (-100, 0). If both anchors coincide, the pivot has no effect.
Vec2 Object::anchorReference() const {
    const Rect pr = parent_ && parent_->isWidget() ? parent_->localRect() : Rect{};
    const Vec2 aMin = pr.min + pr.size * rect_->anchorMin;
    const Vec2 aMax = pr.min + pr.size * rect_->anchorMax;
    return aMin + (aMax - aMin) * rect_->pivot;
}

Vec3 Object::localPosition() const {
    if (!rect_) return localPosition_;
    return {anchorReference() + rect_->anchoredPosition, localPosition_.z};
}

// A widget keeps x and y as an offset from its anchor point, so it still follows later changes of
// the parent's size; only z is read back from localPosition_.
void Object::setLocalPosition(Vec3 p) {
    if (rect_) rect_->anchoredPosition = p.xy() - anchorReference();
    localPosition_ = p;
}

void Object::setAnchoredPosition(Vec2 p) {
    if (rect_)
        rect_->anchoredPosition = p;
    else
        localPosition_ = {p, localPosition_.z};
}

WidgetRect& Object::makeWidget() {
    if (!rect_) rect_.emplace();
    return *rect_;
}

Vec2 Object::rectSize() const {
    if (!rect_) return {};
    const Vec2 parentSize = parent_ && parent_->isWidget() ? parent_->rectSize() : Vec2{};
    return parentSize * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

Rect Object::localRect() const {
    if (!rect_) return {};
    const Vec2 size = rectSize();
    return {Vec2{} - size * rect_->pivot, size};
}

Rect Object::worldRect() const {
    const Rect r = localRect();
    const Mat4 m = worldMatrix();
    // The bounds start inverted so that the first corner replaces them. All four corners are
    // needed under rotation: a 100 by 100 square turned 45 degrees about z spans about 141 by 141.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : {r.min, Vec2{r.max().x, r.min.y}, r.max(), Vec2{r.min.x, r.max().y}}) {
        const Vec3 w = m.point({c, 0});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo, hi - lo};
}

Mat4 Object::localMatrix() const { return Mat4::trs(localPosition(), localRotation_, localScale_); }

Mat4 Object::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

void Object::setPosition(Vec3 worldPos) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().point(worldPos) : worldPos);
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Object::setRotation(Quat q) { localRotation_ = parent_ ? parent_->rotation().inverse() * q : q; }

Component* Object::add(std::unique_ptr<Component> c, const ClassInfo& info) {
    c->object_ = this;
    c->info_ = &info;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (world_ && activeInHierarchy_ && !destroyed_) {
        raw->created_ = true;
        raw->onCreated();
        // onCreated may disable the component, or deactivate or destroy the object, so the
        // conditions are tested again before enabling.
        if (raw->enabled_ && activeInHierarchy_ && !destroyed_) world_->enableComponent(*raw);
    }
    return raw;
}

void Object::setWorldRecursive(World* w) {
    world_ = w;
    for (auto& ch : children_) ch->setWorldRecursive(w);
}

std::unique_ptr<Object> Object::cloneTree() const {
    // Copying takes two passes: the table pairs originals with copies, and references are
    // redirected only once the whole tree exists, because a field may point to a node copied
    // later.
    RemapTable table;
    std::vector<Component*> copies;
    auto copyNode = [&](auto& self, const Object& src, Object* parent) -> std::unique_ptr<Object> {
        auto o = std::make_unique<Object>(src.name_);
        o->tag_ = src.tag_;
        o->activeSelf_ = src.activeSelf_;
        o->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && src.activeSelf_;
        o->parent_ = parent;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        o->rect_ = src.rect_;
        table.add(&src, o.get());
        o->components_.reserve(src.components_.size());
        for (auto& c : src.components_) {
            auto copy = c->info_->clone(*c);
            copy->object_ = o.get();
            copy->info_ = c->info_;
            copies.push_back(copy.get());
            o->components_.push_back(std::move(copy));
        }
        o->children_.reserve(src.children_.size());
        for (auto& ch : src.children_) o->children_.push_back(self(self, *ch, o.get()));
        return o;
    };
    auto root = copyNode(copyNode, *this, nullptr);
    for (Component* copy : copies)
        for (const FieldInfo* f : copy->info_->allFields())
            if (f->remap) f->remap(*copy, table);
    return root;
}

std::shared_ptr<ObjectLife> lifeOf(const Object* o) { return o->life(); }
std::shared_ptr<ObjectLife> lifeOf(const Component* c) {
    PB_ASSERT(c->object_,
              "Ref made to a component that is not attached to an object yet: make it in a hook (onCreated and "
              "later) or after Object::add, not in the component's constructor");
    return c->object_->life();
}

// Matches components by position, which relies on cloneTree copying them in order: index 2 of the
// original becomes index 2 of the copy. An owner that maps to itself leaves the reference
// unchanged.
Component* RemapTable::map(Component* c) const {
    Object* owner = &c->object();
    Object* mapped = map(owner);
    if (mapped == owner) return c;
    const auto& list = owner->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return mapped->components()[i].get();
    return c;
}

}  // namespace pb
