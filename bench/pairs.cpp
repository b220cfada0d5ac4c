// The memory pairs at their largest (the Little Mermaid's 4 x 5 grid, ages 7+) inside the real
// English story scene: a frame while every card turns, a steady frame, with the allocations each
// makes (a replaced global operator new counts them), and the drawing of the whole screen with
// the cards still, held at 60 degrees, or sweeping through their turn (a new drawn size every
// frame) on the headless software renderer.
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
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/Card.h"
#include "quests/memory/GameManagerPairs.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

struct Game {
    Engine engine;
    GameManagerPairs* game = nullptr;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-pairs.db";
        return o;
    }
    Game() : engine(options()) {
        log::setConsole(false);
        UIManager::ageIndex = 4;
        engine.scenes().loadScene(1);
        engine.frame();
        engine.frame();
        auto* book = engine.world().find("FlipPagesBook")->get<FadeControl>();
        auto quests = engine.resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
        Object* copy = engine.world().instantiate(*quests.at(1)->root, book->gameSceneSpawner.get());
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        engine.frame();
        engine.frame();
        game = Singleton<GameManagerPairs>::Instance(engine.world());
    }
    ~Game() { log::setConsole(true); }

    // Every card that has come to rest turns the other way.
    void keepTurning() {
        for (auto& ref : game->m_Cards)
            if (Card* c = ref.get(); c && !c->m_Animate) c->turned() > 90 ? c->HideCard() : c->ShowCard();
    }
    void holdAt(float degrees) {
        for (auto& ref : game->m_Cards)
            if (Card* c = ref.get()) c->m_Button->object().setLocalEuler({degrees, 0, 0});
    }
};

void BM_PairsFrame(benchmark::State& state) {
    Game g;
    const bool turning = state.range(0) != 0;
    if (g.game->m_Cards.size() != 20) return state.SkipWithError("not the 4 x 5 grid");
    for (int i = 0; i < 20; ++i) {
        if (turning) g.keepTurning();
        g.engine.frame();
    }
    const size_t before = allocations.load();
    for (auto _ : state) {
        if (turning) g.keepTurning();
        g.engine.frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PairsFrame)->ArgName("turning")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 0: every card still, face down; 1: every card held at 60 degrees; 2: every card sweeping
// through its turn, one step a frame.
void BM_PairsDraw(benchmark::State& state) {
    Game g;
    SdlVideo video{VideoOptions{.headless = true}};
    const int mode = static_cast<int>(state.range(0));
    if (mode == 1) g.holdAt(60);
    for (int i = 0; i < 3; ++i) video.render(g.engine.world(), 0);
    int step = 0;
    for (auto _ : state) {
        if (mode == 2) g.holdAt(float(++step % 8) * 22.5f);
        video.render(g.engine.world(), 0);
    }
}
BENCHMARK(BM_PairsDraw)->ArgName("cards")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
