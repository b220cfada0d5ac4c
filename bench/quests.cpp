// The shipped quests at their largest (the Little Mermaid's older set, ages 7+), inside the real
// English story scene: the spawn of a quest copy with its age variant chosen, and one frame while
// the finger drags the first draggable thing across the board (or, in a quest answered by taps,
// moves pressed across it), with the allocations that frame makes (a replaced global operator
// new counts them). The argument is the quest's slot; an empty slot costs next to nothing.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/CountingNew.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Picture.h"
#include "platform/scene/Template.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/common/DragItem.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

struct Story {
    Engine engine;
    FadeControl* book = nullptr;
    std::vector<std::shared_ptr<Template>> quests;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-quests.db";
        return o;
    }
    Story() : engine(options()) {
        log::setConsole(false);
        UIManager::ageIndex = 4;
        engine.scenes().loadScene(1);
        engine.frame();
        engine.frame();
        if (Object* o = engine.world().find("FlipPagesBook")) book = o->get<FadeControl>();
        quests = engine.resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
    }
    ~Story() { log::setConsole(true); }

    Object* spawn(size_t slot) {
        if (!book || slot >= quests.size() || !quests[slot]) return nullptr;
        Object* copy = engine.world().instantiate(*quests[slot]->root, book->gameSceneSpawner.get());
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        return copy;
    }
};

// The first active thing under `o` that a finger can drag.
Object* firstDraggable(Object& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.get<DragItem>()) return &o;
    for (const auto& child : o.children())
        if (Object* found = firstDraggable(*child)) return found;
    return nullptr;
}

void BM_QuestSpawn(benchmark::State& state) {
    Story s;
    const auto slot = static_cast<size_t>(state.range(0));
    if (!s.spawn(slot)) return state.SkipWithError("no quest in that slot");
    s.engine.world().destroy(s.engine.world().findWithTag("GameSceneCanvas"));
    s.engine.frame();
    for (auto _ : state) {
        Object* copy = s.spawn(slot);
        state.PauseTiming();
        s.engine.world().destroy(copy);
        s.engine.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestSpawn)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

// Loading a quest template from its file (the younger set's slot, whose largest file is
// slot 11): what the title card preloads, file by file, while it waits.
void BM_QuestLoad(benchmark::State& state) {
    log::setConsole(false);
    const std::string key = fmt::format("_quest_game_scenes\\lm_q_(3-4)_eng\\{:02}.json", state.range(0));
    for (auto _ : state) {
        ResourceStore store({PB_CONTENT, PB_GENERATED_CONTENT});
        store.registerLoader<Picture>({".png", ".svg"}, [](const std::filesystem::path& p) { return readPictureFile(p); });
        store.registerLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& p) { return loadAudioClip(p); });
        SceneLoader::registerTemplateLoader(store);
        if (!store.load<Template>(key)) {
            state.SkipWithError("the template does not load");
            break;
        }
    }
    log::setConsole(true);
}
BENCHMARK(BM_QuestLoad)->Arg(6)->Arg(11)->Unit(benchmark::kMillisecond);

void BM_QuestDragFrame(benchmark::State& state) {
    Story s;
    Object* copy = s.spawn(static_cast<size_t>(state.range(0)));
    if (!copy) return state.SkipWithError("no quest in that slot");
    s.engine.frame();
    s.engine.frame();
    Camera* camera = Camera::main(s.engine.world());
    Object* item = firstDraggable(*copy);
    // A quest without draggable things (colouring) is played with a finger that moves pressed.
    const Vec2 start = camera->worldToScreen({(item ? item : copy)->worldRect().center(), 0});
    const Vec2 across = camera->worldToScreen({copy->worldRect().center(), 0});
    s.engine.pointerDown(start);
    s.engine.frame();
    int64_t i = 0;
    size_t before = allocations.load();
    for (auto _ : state) {
        const float t = float(++i % 60) / 60.0f;
        s.engine.pointerMove(start + (across - start) * (i % 120 < 60 ? t : 1 - t) + Vec2{0, 40.0f * t});
        s.engine.frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["dragging"] = item ? 1 : 0;
}
BENCHMARK(BM_QuestDragFrame)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
