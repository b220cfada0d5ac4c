// Object: a named node of the scene tree with a transform, an optional widget rect and
// the components that give it behaviour.
//
// An object owns its children and its components. Objects live either in a World (scene
// objects and spawned copies) or outside of one (templates held by the resource store,
// which are never updated and are only copied).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {

class World;

// Placement of a widget inside its parent's rect, in canvas units.
struct WidgetRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Active flag of this object alone, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    World* world() const { return world_; }
    bool destroyed() const { return destroyed_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Tree. Children are kept in draw order: later children draw over earlier ones.
    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Depth-first search of the subtree below this object (not the object itself).
    Object* findDescendant(std::string_view name) const;
    bool isAncestorOf(const Object& o) const;
    // Moves this object under `parent` (nullptr: a root of its world) at the end of the list.
    // With keepWorld the world position, rotation and scale stay as they were.
    void setParent(Object* parent, bool keepWorld = false);
    // Appends a tree built outside any world as the last child (how loaders assemble
    // templates and scenes before they enter a world); in a world it is World::attach.
    Object* addChild(std::unique_ptr<Object> child);
    int siblingIndex() const;
    // Moves within the parent's child list; indices past the end mean the last place.
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }

    // Transform. For widgets the local position is derived from the widget rect.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    void setLocalEuler(Vec3 degrees) { localRotation_ = Quat::fromEuler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;
    Vec3 position() const { return worldMatrix().translation(); }
    void setPosition(Vec3 worldPos);
    Quat rotation() const;
    void setRotation(Quat worldRot);

    // Widget rect (absent on plain objects; a widget's parent rect is its parent's, if any).
    bool isWidget() const { return rect_.has_value(); }
    WidgetRect& makeWidget();
    WidgetRect* widget() { return rect_ ? &*rect_ : nullptr; }
    const WidgetRect* widget() const { return rect_ ? &*rect_ : nullptr; }
    Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : localPosition_.xy(); }
    void setAnchoredPosition(Vec2 p);
    // Size of the widget's rect in its own units (sizeDelta plus the stretched anchor span).
    Vec2 rectSize() const;
    // The rect in the object's local space (lower-left corner at -pivot * size).
    Rect localRect() const;
    // Axis-aligned bounds of the rect's corners in world space.
    Rect worldRect() const;

    // Components.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First component of T on this object or the nearest ancestor that has one.
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component of a registered (or registered-on-first-use) class. In a world, an
    // active object runs its creation hooks at once.
    template <class T>
    T* add();
    Component* add(std::unique_ptr<Component> c, const ClassInfo& info);

    // A deep copy of this subtree outside of any world, with references that point inside
    // the subtree redirected to the copy. Used by World::instantiate and by templates.
    std::unique_ptr<Object> cloneTree() const;

private:
    friend class World;
    void setWorldRecursive(World* w);
    void refreshActive(bool parentActive, bool notify);
    Vec2 anchorReference() const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool survivesLoads_ = false;
    uint32_t order_ = 0;  // position in the world's scene order (valid while not dirty)
    World* world_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<ObjectLife> life_;

    Vec3 localPosition_;  // z only, for widgets
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::optional<WidgetRect> rect_;
};

template <class T>
T* componentOn(Object* o) {
    return o ? o->get<T>() : nullptr;
}

template <class T>
std::string FieldTraits<Ref<T>>::show(const Ref<T>& v) {
    Object* o = v.owner();
    return o ? o->name() : "null";
}

}  // namespace pb

#include "platform/core/Registry.h"

namespace pb {
template <class T>
T* Object::add() {
    return static_cast<T*>(add(std::make_unique<T>(), classOf<T>()));
}
}  // namespace pb
