// The listening quest at its largest (fifteen pictures, the Little Mermaid's older set, ages 7+)
// inside the real English story scene, while its sound bars bounce: one frame of the listening
// phase, with a picture's sound and a new bounce every 2 s as the quest plays them, and the
// allocations of the frames in between (a replaced global operator new counts them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <utility>

#include "bench/CountingNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/WinningConditionListening.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

constexpr int kSoundFrames = 60;  // a sound every 2 s at 30 frames a second

void BM_ListeningBarsFrame(benchmark::State& state) {
    log::setConsole(false);
    EngineOptions o;
    o.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
    o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-listening.db";
    Engine engine(std::move(o));
    UIManager::ageIndex = 4;
    engine.scenes().loadScene(1);
    engine.frame();
    engine.frame();
    Object* bookObject = engine.world().find("FlipPagesBook");
    auto* book = bookObject ? bookObject->get<FadeControl>() : nullptr;
    auto quests = engine.resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
    if (!book || quests.size() <= 9 || !quests[9]) return state.SkipWithError("no listening quest");
    Object* copy = engine.world().instantiate(*quests[9]->root, book->gameSceneSpawner.get());
    if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
    engine.frame();
    engine.frame();
    auto* quest = componentOn<WinningConditionListening>(engine.world().find("Listening"));
    if (!quest || !quest->RandomAssebleImages()) return state.SkipWithError("the quest did not draw its pictures");
    // The listening phase: the bars in view, the pictures gone.
    for (const auto& bar : quest->effectObjects)
        if (Object* b = bar.get()) b->setAnchoredPosition({b->anchoredPosition().x, 0});

    int64_t frame = 0;
    size_t steadyAllocations = 0, steadyFrames = 0;
    for (auto _ : state) {
        const bool sound = frame++ % kSoundFrames == 0;
        if (sound) {
            const size_t k = size_t(frame / kSoundFrames) % quest->objects.size();
            if (auto* source = componentOn<AudioSource>(quest->objects[k].get())) source->play();
            quest->EffectTheSound();
        }
        const size_t before = allocations.load();
        engine.frame();
        if (!sound) {
            steadyAllocations += allocations.load() - before;
            ++steadyFrames;
        }
    }
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["pictures"] = static_cast<double>(quest->objects.size());
    log::setConsole(true);
}
BENCHMARK(BM_ListeningBarsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
