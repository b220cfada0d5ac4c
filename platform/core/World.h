// World: the live scene. Owns the root objects, runs the lifecycle hooks, answers lookups
// and defers the freeing of destroyed objects to the end of the frame.
//
// Lifecycle, as the game relies on it:
//  - onCreated and onEnabled run when an object enters the world active (after the whole
//    scene or copy exists, so lookups see all of it), or when it is first activated later.
//  - onFirstRun runs in runFirstRuns(), at the start of the next frame, once the component
//    is active and enabled.
//  - onFrame runs in runFrame(), in scene order, for enabled components of active objects.
//  - destroy() takes the object and its subtree out of lookups, events and updates at once
//    (onDisabled and onDestroyed run then); the memory is freed by endFrame().
//
// Modules that live beside the world (sequences, tweens, physics, events, ...) find each
// other through provide()/service().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/StringHash.h"

namespace pb {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // An empty object under `parent` (or a root), active; no hooks to run.
    Object* create(std::string name, Object* parent = nullptr);
    // A copy of `source` (a template or a live object) under `parent`, creation hooks run.
    Object* instantiate(const Object& source, Object* parent = nullptr);
    // Attaches trees built outside the world (a loaded scene) as roots, then runs the creation
    // hooks of all of them.
    void attachRoots(std::vector<std::unique_ptr<Object>> roots);
    Object* attach(std::unique_ptr<Object> tree, Object* parent);

    void destroy(Object* o);
    void destroyAfter(Object* o, float seconds);
    // Roots not marked to survive are destroyed (scene change).
    void destroySceneObjects();
    // Marks a root-level object (it is moved to the root) to outlive scene changes.
    void keepAcrossLoads(Object* o);
    bool keptAcrossLoads(const Object* o) const { return o && o->survivesLoads_; }

    // Lookups over active objects, first in scene order.
    Object* find(std::string_view name);
    Object* findWithTag(std::string_view tag);
    std::vector<Object*> findAllWithTag(std::string_view tag);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Every object of the world in depth-first order (active or not).
    const std::vector<Object*>& sceneOrder();
    // The object's place in that order (objects of this world only).
    size_t sceneRank(const Object& o);

    // Frame phases, called by the engine in this order (with other modules in between).
    void runFirstRuns();
    void runFrame();
    void advanceDelayedDestroys(float dt);
    void endFrame();

    // Called once per destroy() with the root of the destroyed subtree, after it left the world.
    // Returns an id for removeDestroyListener (modules that die before the world).
    int addDestroyListener(std::function<void(Object&)> fn);
    void removeDestroyListener(int id);

    template <class T>
    void provide(T* service) {
        services_[typeid(T)] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    size_t objectCount() const { return objectCount_; }

private:
    friend class Object;
    friend class Component;
    using Index = std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>>;

    void registerTree(Object& o);
    void unregister(Object& o);
    void indexAdd(Index& idx, const std::string& key, Object* o);
    void indexRemove(Index& idx, const std::string& key, Object* o);
    Object* firstActive(const Index& idx, std::string_view key);
    void markOrderDirty() { orderDirty_ = true; }

    // Hook walks over a subtree whose active state just changed.
    void runActivationHooks(Object& root);
    void runDeactivationHooks(Object& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueFirstRun(Component& c);

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Ref<Component>> pendingFirstRuns_;
    std::vector<Ref<Component>> firstRunsDue_;
    std::vector<Object*> frameSnapshot_;
    struct Delayed {
        Ref<Object> target;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    Index byName_, byTag_;
    std::vector<Object*> order_;
    bool orderDirty_ = true;
    size_t objectCount_ = 0;
    std::vector<std::pair<int, std::function<void(Object&)>>> destroyListeners_;
    int nextListenerId_ = 1;
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace pb
