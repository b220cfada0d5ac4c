// The find-items quest at its largest (fourteen things, the Little Mermaid's ages 7+) inside the
// real English story scene: a frame while the list is read out (a word pulsing), and a steady
// frame once the things answer taps, with a finger pressing on the picture where nothing is to
// be found, and the allocations each makes (a replaced global operator new counts them).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/CountingNew.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WidgetGroup.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

constexpr size_t kSlot = 10;
constexpr int kFramesPerSecond = 30;
// The list of fourteen is read in 4 + 14 x 1.5 + 1.5 s.
constexpr int kReadingFrames = 26 * kFramesPerSecond;

struct Quest {
    Engine engine;
    FadeControl* book = nullptr;
    std::shared_ptr<Template> quest;
    Object* copy = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-finditems.db";
        return o;
    }
    Quest() : engine(options()) {
        log::setConsole(false);
        UIManager::ageIndex = 4;
        engine.scenes().loadScene(1);
        engine.frame();
        engine.frame();
        if (Object* o = engine.world().find("FlipPagesBook")) book = o->get<FadeControl>();
        auto all = engine.resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
        if (kSlot < all.size()) quest = all[kSlot];
    }
    ~Quest() { log::setConsole(true); }

    bool spawn() {
        if (copy) engine.world().destroy(copy);
        copy = nullptr;
        if (!book || !quest) return false;
        copy = engine.world().instantiate(*quest->root, book->gameSceneSpawner.get());
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        engine.frame();
        return true;
    }
};

void BM_FindItemsReadingFrame(benchmark::State& state) {
    Quest q;
    if (!q.spawn()) return state.SkipWithError("no find-items quest");
    int frame = 0;
    size_t allocs = 0;
    for (auto _ : state) {
        if (++frame == kReadingFrames) {
            state.PauseTiming();
            q.spawn();
            frame = 1;
            state.ResumeTiming();
        }
        const size_t before = allocations.load();
        q.engine.frame();
        allocs += allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_FindItemsReadingFrame)->Unit(benchmark::kMicrosecond);

void BM_FindItemsSteadyFrame(benchmark::State& state) {
    Quest q;
    if (!q.spawn()) return state.SkipWithError("no find-items quest");
    for (int i = 0; i < kReadingFrames + kFramesPerSecond; ++i) q.engine.frame();
    // Pressed on the frame's corner, where no thing lies: every frame asks the colliders.
    Camera* camera = Camera::main(q.engine.world());
    const Object* picture = q.copy->findDescendant("Picture");
    const Rect r = picture ? picture->worldRect() : q.copy->worldRect();
    const Vec2 corner = camera->worldToScreen({r.min + r.size * 0.02f, 0});
    const size_t before = allocations.load();
    for (auto _ : state) {
        q.engine.pointerDown(corner);
        q.engine.frame();
        q.engine.pointerUp(corner);
        q.engine.frame();
    }
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(2 * state.iterations());
}
BENCHMARK(BM_FindItemsSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
