// The hidden pictures quest of Cinderella's page 13 (ages 5-7), inside the real story scene: one
// frame while the seven covers fade open and the first picture grows, and one steady frame while
// the quest waits for its start button, each with the allocations it makes (a replaced global
// operator new counts them).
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
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

constexpr int kFadeFrames = 30;  // the covers open over 1 s, after 0.5 s

struct Quest {
    Engine engine;
    FadeControl* book = nullptr;
    std::shared_ptr<Template> templ;
    Object* copy = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-hiddenpictures.db";
        return o;
    }
    Quest() : engine(options()) {
        log::setConsole(false);
        UIManager::ageIndex = 3;
        engine.scenes().loadScene(1);
        engine.frame();
        engine.frame();
        if (Object* o = engine.world().find("FlipPagesBook")) book = o->get<FadeControl>();
        const auto set = engine.resources().loadAll<Template>("_quest_game_scenes\\c_q_(3-4)_eng");
        if (set.size() > 1) templ = set[1];
    }
    ~Quest() { log::setConsole(true); }

    bool spawn() {
        if (!book || !templ) return false;
        if (copy) engine.world().destroy(copy);
        copy = engine.world().instantiate(*templ->root, book->gameSceneSpawner.get());
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        engine.frame();
        return true;
    }
    // Pressed as a finger would, then on to the moment the covers start to open.
    bool start() {
        Object* button = engine.world().find("StartGuessingButton");
        if (!button || !button->get<Button>()->click()) return false;
        for (int f = 0; f < 15; ++f) engine.frame();
        return true;
    }
};

void BM_HiddenPicturesCoversOpening(benchmark::State& state) {
    Quest q;
    if (!q.spawn() || !q.start()) return state.SkipWithError("no hidden pictures quest");
    int64_t frames = 0;
    size_t counted = 0;
    for (auto _ : state) {
        if (++frames % kFadeFrames == 0) {
            state.PauseTiming();
            q.spawn();
            q.start();
            state.ResumeTiming();
        }
        const size_t before = allocations.load();
        q.engine.frame();
        counted += allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = double(counted) / double(state.iterations());
}
BENCHMARK(BM_HiddenPicturesCoversOpening)->Unit(benchmark::kMicrosecond);

void BM_HiddenPicturesSteadyFrame(benchmark::State& state) {
    Quest q;
    if (!q.spawn()) return state.SkipWithError("no hidden pictures quest");
    for (int f = 0; f < 30; ++f) q.engine.frame();
    const size_t before = allocations.load();
    for (auto _ : state) q.engine.frame();
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_HiddenPicturesSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
