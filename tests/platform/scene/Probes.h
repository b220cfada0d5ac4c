// Small components and assets for the scene tests, registered in Probes.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HandlerCall.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"

namespace pb::test {

struct Picture : Asset {
    std::string svg;
};

// A keyed table of sizes, read member by member.
struct Sizes {
    std::map<std::string, int> byName;
};

// One field of every kind the loader must fill.
struct Probe : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Color tint;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Sizes sizes;
    Ref<Object> target;
    Ref<Probe> peer;
    Ref<Object> prefab;
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Picture> icon;
    std::shared_ptr<Template> page;
    std::vector<HandlerCall> onClick;

    int clicks = 0;
    void Click() { ++clicks; }
};

struct Label : Component {
    std::string text;
};

struct AbstractPart : Component {
    virtual void act() = 0;
};

// Records, when created, whether the object named "Last" of its scene already exists.
struct SeesWholeScene : Component {
    static inline std::vector<bool> sawLast;
    void onCreated() override { sawLast.push_back(world().find("Last") != nullptr); }
};

}  // namespace pb::test

namespace pb {
template <>
struct FieldTraits<test::Sizes> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "table of sizes"; }
    static void read(test::Sizes& v, FieldInput& in) {
        v.byName.clear();
        in.readMembers([&](const std::string& key, FieldInput& e) { FieldTraits<int>::read(v.byName[key], e); });
    }
    static std::string show(const test::Sizes& v) { return std::to_string(v.byName.size()) + " sizes"; }
};
}  // namespace pb
