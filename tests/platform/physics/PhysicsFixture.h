// Shared by the physics tests: a world with its Physics2D, frames driven by hand, and a
// component that writes down every notification it gets as "<object> <what> <other's tag>".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ColliderPointerHandler.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/TriggerHandler.h"

namespace pb::test {

inline std::vector<std::string> calls;

struct Recorder : Component, TriggerHandler, ColliderPointerHandler {
    // Runs after the call is written down; may destroy, move or switch anything.
    std::function<void(Recorder&, Collider2D&)> onEnter;

    void note(const std::string& what) { calls.push_back(object().name() + " " + what); }
    void onTriggerEnter(Collider2D& other) override {
        note("enter " + other.object().tag());
        if (onEnter) onEnter(*this, other);
    }
    void onTriggerExit(Collider2D& other) override { note("exit " + other.object().tag()); }
    void onColliderPressed() override { note("pressed"); }
    void onColliderReleased() override { note("released"); }
};

struct PhysicsTest : ::testing::Test {
    World world;
    Physics2D physics{world};

    void SetUp() override { calls.clear(); }

    void frame() {
        physics.step();
        world.runFirstRuns();
        world.runFrame();
        world.endFrame();
    }
    // What the components heard since the last call.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    Object* thing(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object* o = world.create(name, parent);
        o->setTag(name);
        o->setLocalPosition({at, 0});
        o->add<Recorder>();
        return o;
    }
    BoxCollider2D* box(Object* o, Vec2 size, bool trigger = false) {
        auto* b = o->add<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
};

}  // namespace pb::test
