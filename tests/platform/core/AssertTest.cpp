// Programmer errors in a debug build: each stops the program with its remedy instead of
// reading through a null pointer. Builds with NDEBUG have no such checks.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"

namespace pb {
namespace {

// Components without hooks or fields, there only to be misused and to be registered under clashing
// names.
struct Loose : Component {};
struct Twin : Component {};
struct SelfHandle : Component {
    // The initializer runs while the component is still being constructed, so merely creating a
    // SelfHandle is the misuse.
    Ref<Component> self{this};
};

// Claims the name before any test runs. Both registration cases clash with this one: Twin asks for
// the same name, and Loose asks for a second.
const auto regLoose = registerComponent<Loose>("AssertTestLoose");

TEST(AssertDeathTest, ProgrammerErrorsStopWithTheirRemedy) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out under NDEBUG";
#else
    // In this style each death check starts the test program afresh for its child process instead
    // of only forking, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void()> misuse;
        // A regular expression searched for in the error output, which is why literal parentheses
        // are escaped in the table.
        const char* remedy;
    };
    const Case cases[] = {
        {"world() before attachment", [] { Loose().world(); }, "call it from a hook \\(onCreated and later\\)"},
        {"world() on a template's component", [] { Object("T").add<Loose>()->world(); },
         "a template's components have no world"},
        {"object() before attachment", [] { Loose().object(); }, "not from a constructor"},
        {"a Ref to itself in a constructor", [] { SelfHandle(); }, "not in the component's constructor"},
        {"an empty Ref read", [] { Ref<Object>()->name(); }, "empty Ref dereferenced"},
        {"a Ref to a destroyed object read",
         [] {
             World w;
             Ref<Object> r(w.create("Gone"));
             // No endFrame() follows, so the Ref must count the object as absent from destroy()
             // on.
             w.destroy(r.get());
             (*r).setName("Back");
         },
         "a destroyed object counts as absent"},
        {"two classes under one name", [] { registerComponent<Twin>("AssertTestLoose"); },
         "two component classes registered under the name \"AssertTestLoose\""},
        {"one class under two names", [] { registerComponent<Loose>("AssertTestLooseAgain"); },
         "register each class once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The misuse runs in a child process, so one case cannot disturb the next.
        EXPECT_DEATH(c.misuse(), c.remedy);
    }
#endif
}

}  // namespace
}  // namespace pb
