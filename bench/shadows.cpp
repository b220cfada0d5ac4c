// The shadows of page 18 at their largest (the Little Mermaid's ages 7+: seven figures over seven
// shadows), inside the real English story scene: one frame while the finger drags a figure back
// and forth along the whole row of shadows (its collider entering and leaving every trigger
// area), and one steady frame with nothing touched, each with the allocations it makes (a
// replaced global operator new counts them).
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

constexpr size_t kSlot = 2;
constexpr int kFramesToDrag = 40;  // the figures can be dragged 1 s after the start

struct Shadows {
    Engine engine;
    Object* copy = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-shadows.db";
        return o;
    }
    Shadows() : engine(options()) {
        log::setConsole(false);
        UIManager::ageIndex = 4;
        engine.scenes().loadScene(1);
        engine.frame();
        engine.frame();
        Object* o = engine.world().find("FlipPagesBook");
        auto* book = o ? o->get<FadeControl>() : nullptr;
        auto quests = engine.resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
        if (!book || quests.size() <= kSlot || !quests[kSlot]) return;
        copy = engine.world().instantiate(*quests[kSlot]->root, book->gameSceneSpawner.get());
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        for (int i = 0; i < kFramesToDrag; ++i) engine.frame();
    }
    ~Shadows() { log::setConsole(true); }

    Vec2 screen(const char* name) {
        Object* o = engine.world().find(name);
        return o ? Camera::main(engine.world())->worldToScreen({o->worldRect().center(), 0}) : Vec2{};
    }
};

void BM_ShadowsDragFrame(benchmark::State& state) {
    Shadows s;
    if (!s.copy || !s.engine.world().find("Shadow1")) return state.SkipWithError("no shadow quest in slot 2");
    // Shadow k lies somewhere in the row: sweep from the leftmost to the rightmost.
    float left = 1e9f, right = -1e9f, y = 0;
    for (const char* name : {"Shadow1", "Shadow2", "Shadow3", "Shadow4", "Shadow5", "Shadow6", "Shadow7"}) {
        const Vec2 p = s.screen(name);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        y = p.y;
    }
    s.engine.pointerDown(s.screen("Figure1"));
    s.engine.frame();
    int64_t i = 0;
    const size_t before = allocations.load();
    for (auto _ : state) {
        const float t = float(++i % 60) / 60.0f;
        s.engine.pointerMove({left + (right - left) * (i % 120 < 60 ? t : 1 - t), y});
        s.engine.frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShadowsDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ShadowsSteadyFrame(benchmark::State& state) {
    Shadows s;
    if (!s.copy) return state.SkipWithError("no shadow quest in slot 2");
    const size_t before = allocations.load();
    for (auto _ : state) s.engine.frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShadowsSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
