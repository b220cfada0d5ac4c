// The registry: classes by name, inherited members whatever the order of registration.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace pb {
namespace {

// One field and one handler are registered for this class, and the derived class must offer both.
// The call counter is not registered and is read directly.
struct BaseThing : Component {
    int shared = 1;
    int calls = 0;
    void Poke() { ++calls; }
};
struct DerivedThing : BaseThing {
    float own = 2;
};

// The derived class registers first, as can happen across source files.
const auto regDerived = registerComponent<DerivedThing>("RegistryTestDerived").base<BaseThing>().field("own", &DerivedThing::own);
// Variables in one source file are initialized in the order they are written, so the derived class
// has named its base before the base is registered. Inherited members must therefore be found
// without relying on the base being known at that moment.
const auto regBase =
    registerComponent<BaseThing>("RegistryTestBase").field("shared", &BaseThing::shared).handler("Poke", &BaseThing::Poke);

TEST(Registry, InheritedMembersWhateverTheRegistrationOrder) {
    const ClassInfo* base = Registry::instance().find("RegistryTestBase");
    const ClassInfo* derived = Registry::instance().find("RegistryTestDerived");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(Registry::instance().find(typeid(BaseThing)), base);
    EXPECT_TRUE(derived->isA(*base));
    EXPECT_FALSE(base->isA(*derived));
    ASSERT_NE(derived->field("shared"), nullptr);
    std::vector<std::string> names;
    // Base fields come before the class's own, whichever class was registered first.
    for (const FieldInfo* f : derived->allFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"shared", "own"}));

    World world;
    auto* d = world.create("d")->add<DerivedThing>();
    (*derived->handler("Poke"))(*d);
    // The handler was looked up on the derived class but belongs to the base, and it changed the
    // inherited counter of this very object.
    EXPECT_EQ(d->calls, 1);
    EXPECT_EQ(derived->field("own")->show(*d), "2");
}

}  // namespace
}  // namespace pb
