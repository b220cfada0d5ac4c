// Physics2D: the 2D trigger areas, point queries and collider presses of one world.
//
// Colliders register themselves while they are active and enabled. step() works out which
// shapes overlap now and tells the components of both objects what started and stopped
// (TriggerHandler); a pair counts when at least one of its colliders is a trigger. Switching a
// collider off, deactivating or destroying its object ends its contacts at once: the leave
// goes to whoever is still active (a destroyed or inactive side hears nothing). Notifications
// go out in scene order; those caused by a handler follow right after the one it handled.
//
// overlapPoint() answers which collider is under a world point (the one drawn on top);
// pointerPressed()/pointerReleased() turn presses on colliders into ColliderPointerHandler
// calls. The service must not outlive its world.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {

class Collider2D;
class ColliderBody;
class Object;
class World;

class Physics2D {
public:
    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The trigger phase of a frame.
    void step();

    // The collider under a world point, the latest in scene order when several are.
    Collider2D* overlapPoint(Vec2 world);
    void pointerPressed(Vec2 world);
    // The release goes to the object that got the press, wherever the pointer is now.
    void pointerReleased(Vec2 world);

    // Whether the two are in contact (entered and not yet left).
    bool touching(const Collider2D& a, const Collider2D& b) const;

    // Called by colliders as they become active and enabled, and as they stop.
    void add(Collider2D& collider);
    void remove(Collider2D& collider);

private:
    struct Tree;
    struct Event {
        bool enter;
        Collider2D* first;  // earlier in scene order; its object hears first
        Collider2D* second;
    };

    void syncAll();
    void findContacts(ColliderBody& body, std::vector<Event>& out);
    // Orders the pair of each event and the events among themselves by scene order.
    void sortByScene(std::vector<Event>& events);
    void queue(const std::vector<Event>& events);
    void deliverPending();
    void deliver(const Event& e);
    ColliderBody* bodyOf(const Collider2D& c) const;

    World& world_;
    std::unique_ptr<Tree> tree_;
    std::vector<std::unique_ptr<ColliderBody>> bodies_;
    std::unordered_map<const Collider2D*, ColliderBody*> byCollider_;
    std::deque<Event> pending_;
    std::vector<Event> caused_;  // raised by the handler being called
    bool delivering_ = false;
    uint32_t stepCount_ = 0;
    // Kept between steps so that a step with things moving allocates nothing.
    std::vector<Event> stepEvents_;
    std::vector<ColliderBody*> near_, now_, before_, pointHits_;
    Ref<Object> pressed_;
};

}  // namespace pb
