// Timed sequences: exact waits on the fixed step, copies, stopping, and ending with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"

namespace pb {
namespace {

// The sequences under test, each a coroutine that notes its progress in `out`, which the fixture
// must set before any of them starts. They read `out` through the component, so it has to stay
// valid until a running step reaches its next wait.
struct Stepper : Component {
    std::vector<std::string>* out = nullptr;
    Sequence Steps() {
        out->push_back("start");
        co_await Wait{1.5f};
        out->push_back("after 1.5");
        co_await NextFrame();
        out->push_back("next frame");
    }
    Sequence DestroySelf() {
        co_await Wait{0.5f};
        world().destroy(&object());
        out->push_back("still running after destroy");  // the running step finishes
        co_await Wait{0.1f};
        out->push_back("never");
    }
    // The first wait lets the start return, so the stop comes from a resumed step. The coroutine
    // is still running when it stops itself and may be destroyed only once suspended, which the
    // second wait provides.
    Sequence StopSelf() {
        co_await Wait{0};
        stopSequences(*this);
        co_await Wait{0};
        out->push_back("never");
    }
};

// Ties the names to the methods before any test runs, so `startSequence` can find them by string.
const auto reg = registerComponent<Stepper>("Stepper")
                     .sequence("Steps", &Stepper::Steps)
                     .sequence("DestroySelf", &Stepper::DestroySelf)
                     .sequence("StopSelf", &Stepper::StopSelf);

// The order of the members matters: the clock and the scheduler are built on the world, so it
// comes first and is destroyed last.
struct SequenceTest : ::testing::Test {
    World world;
    Clock clock{&world};
    Scheduler scheduler{world, clock};
    std::vector<std::string> out;
    Stepper* s = nullptr;
    int frames = 0;

    void SetUp() override {
        s = world.create("s")->add<Stepper>();
        s->out = &out;
    }
    // One fixed step, with sequences resumed after the components' own frame and before the world
    // ends the frame.
    void frame() {
        clock.beginFrame(Clock::kHeadlessStep);
        ++frames;
        world.runFirstRuns();
        world.runFrame();
        scheduler.step();
        world.endFrame();
    }
    // Frames run until `line` appears, or -1.
    int framesUntil(const std::string& line, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            // Looks only at the newest line, so a line followed by another in the same frame is
            // missed, and one already newest before the call matches at frame 1.
            if (!out.empty() && out.back() == line) return i;
        }
        return -1;
    }
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenWaitsExactFrames) {
    ASSERT_TRUE(s->startSequence("Steps"));
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    // The headless step is a thirtieth of a second, so 1.5 s takes 45 frames: not 44, and not 46
    // through rounding.
    EXPECT_EQ(framesUntil("after 1.5"), 45);
    EXPECT_EQ(framesUntil("next frame"), 1);
    frame();
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(SequenceTest, UnknownNameStartsNothing) {
    EXPECT_FALSE(s->startSequence("NoSuchSequence"));
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(SequenceTest, SeveralCopiesRunIndependently) {
    s->startSequence("Steps");
    for (int i = 0; i < 10; ++i) frame();
    s->startSequence("Steps");
    EXPECT_EQ(scheduler.running(), 2u);
    // The first copy is due at frame 45 and 10 frames have passed, which leaves 35. The second
    // began at frame 10 and is due at 55, 10 later. In between the first copy logs "next frame",
    // so the second search cannot match the old line.
    EXPECT_EQ(framesUntil("after 1.5"), 35);
    EXPECT_EQ(framesUntil("after 1.5"), 10);
}

TEST_F(SequenceTest, StopAllEndsEveryCopy) {
    s->startSequence("Steps");
    s->startSequence("Steps");
    stopSequences(*s);
    EXPECT_EQ(scheduler.running(), 0u);
    // 60 frames is more than the 45 the wait needs, so -1 means neither copy resumed.
    EXPECT_EQ(framesUntil("after 1.5", 60), -1);
}

TEST_F(SequenceTest, SequenceMayStopItself) {
    s->startSequence("StopSelf");
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    s->startSequence("Steps");
    frame();
    world.destroy(&s->object());
    // The sequences are gone as soon as `destroy` returns, before another frame runs.
    EXPECT_EQ(scheduler.running(), 0u);
    EXPECT_EQ(framesUntil("after 1.5", 60), -1);
}

// `Steps` runs on the same component and must end with it. The object goes at frame 15 (0.5 s),
// and the 60 frames after that pass both the 0.1 s wait and frame 45, where `Steps` would have
// resumed.
TEST_F(SequenceTest, SequenceThatDestroysItsOwnObjectEndsCleanly) {
    s->startSequence("DestroySelf");
    s->startSequence("Steps");
    EXPECT_EQ(framesUntil("still running after destroy"), 15);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(std::count(out.begin(), out.end(), "never"), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), "after 1.5"), 0);
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(SequenceTest, ZeroWaitResumesNextFrame) {
    struct Z : Component {
        int* n;
        Sequence Run() {
            co_await Wait{0};
            ++*n;
        }
    };
    int n = 0;
    auto* z = world.create("z")->add<Z>();
    z->n = &n;
    // Handed to the scheduler directly, so this component needs no registered name. A wait of 0
    // still suspends: `n` is 0 after the start and 1 after one frame.
    scheduler.start(*z, z->Run());
    EXPECT_EQ(n, 0);
    frame();
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace pb
