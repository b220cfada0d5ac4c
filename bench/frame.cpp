// Cost of one frame of the world with N objects, and of spawning a 200-object template.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"
#include "platform/time/Tween.h"

namespace pb {
namespace {

// A typical per-frame component: reads its transform, moves a little, looks an object up.
struct Drifter : Component {
    float speed = 0.01f;
    void onFrame() override {
        Vec3 p = object().localPosition();
        p.x += speed;
        object().setLocalPosition(p);
    }
};
struct Seeker : Component {
    void onFrame() override { benchmark::DoNotOptimize(world().find("FlipPagesBook")); }
};

const auto regDrifter = registerComponent<Drifter>("BenchDrifter").field("speed", &Drifter::speed);
const auto regSeeker = registerComponent<Seeker>("BenchSeeker");

// Ten-deep groups of widgets, like pages of a book: half the objects have a component.
void populate(World& w, int count) {
    w.create("FlipPagesBook");
    Object* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) group = w.create("page");
        Object* o = w.create("item", group);
        // Spread out in a grid, as items of a page are: few of them overlap.
        o->makeWidget().anchoredPosition = {float(i % 100) * 120.0f, float(i / 100) * 120.0f};
        if (i % 2 == 0) o->add<Drifter>();
        if (i % 50 == 0) o->add<Seeker>();
    }
}

void BM_Frame(benchmark::State& state) {
    World world;
    Clock clock(&world);
    Scheduler scheduler(world, clock);
    Tweens tweens(world);
    populate(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        clock.beginFrame(Clock::kHeadlessStep);
        world.runFirstRuns();
        world.runFrame();
        scheduler.step();
        tweens.step(Clock::kHeadlessStep);
        world.advanceDelayedDestroys(Clock::kHeadlessStep);
        world.endFrame();
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole engine frame (triggers, events, sequences, tweens, audio clock) over a page-like
// scene: every tenth object an image, every fiftieth a trigger box.
void BM_EngineFrame(benchmark::State& state) {
    log::setConsole(false);
    const auto dir = std::filesystem::temp_directory_path() / "pb-bench-engine";
    std::filesystem::create_directories(dir);
    EngineOptions options;
    options.contentRoots = {dir};
    options.settingsFile = dir / "settings.db";
    Engine engine(std::move(options));
    World& world = engine.world();
    populate(world, static_cast<int>(state.range(0)));
    int i = 0;
    for (Object* o : std::vector<Object*>(world.sceneOrder())) {
        if (i % 10 == 0) o->add<Image>();
        if (i % 50 == 0) o->add<BoxCollider2D>()->isTrigger = true;
        ++i;
    }
    for (auto _ : state) engine.frame();
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A quest-sized template: 200 objects, components referencing each other inside the copy.
struct Linker : Component {
    Ref<Object> partner;
    std::vector<Ref<Object>> list;
};
const auto regLinker = registerComponent<Linker>("BenchLinker")
                           .field("partner", &Linker::partner)
                           .field("list", &Linker::list);

void BM_SpawnTemplate(benchmark::State& state) {
    // Build the template inside a scratch world, then keep only a detached copy of it.
    World scratch;
    Object* root = scratch.create("Quest");
    root->makeWidget();
    root->setTag("GameSceneCanvas");
    Object* first = nullptr;
    for (int g = 0; g < 20; ++g) {
        Object* grp = scratch.create("group", root);
        grp->makeWidget();
        for (int i = 0; i < 9; ++i) {
            Object* c = scratch.create("piece", grp);
            c->makeWidget();
            c->add<Drifter>();
            auto* l = c->add<Linker>();
            if (!first) first = c;
            l->partner = first;
            l->list = {grp, root};
        }
    }
    const auto tpl = root->cloneTree();

    World world;
    Clock clock(&world);
    Scheduler scheduler(world, clock);
    Object* parent = world.create("spawner");
    for (auto _ : state) {
        Object* copy = world.instantiate(*tpl, parent);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.destroy(copy);
        world.endFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = 1 + 20 * 10;
}
BENCHMARK(BM_SpawnTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
