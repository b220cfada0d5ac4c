// A page turn in a story: the forward handler removes the page on screen, spawns the next
// page from its template under the page area, sets up its fade, writes its text and starts
// its narration; then one engine frame runs (the old page is freed at its end). Pages are
// the size of an illustrated page: a background, eight picture pieces, a label.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

std::string pageTemplate(int k) {
    std::string pieces;
    for (int i = 0; i < 8; ++i)
        pieces += fmt::format(R"(, {{"name": "piece{}", "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [300, 300]}},
            "components": [{{"type": "Image", "fields": {{"color": [1, 0.8, 0.6, 1]}}}}]}})",
                              i, i * 150 - 600, (i % 3) * 100);
    return fmt::format(R"({{"objects": [{{"name": "Page{}", "tag": "SceneCanvas", "rect": {{"sizeDelta": [1600, 900]}},
        "components": [{{"type": "WidgetGroup", "fields": {{"alpha": 0}}}}],
        "children": [{{"name": "background", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       "components": [{{"type": "Image"}}]}}{}]}}]}})",
                       k, pieces);
}

const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}], "children": [
    {"id": "pages", "name": "Pages", "rect": {"sizeDelta": [1600, 900]}},
    {"id": "text", "name": "Text", "rect": {}, "components": [{"type": "TextLabel"}]},
    {"id": "fwd", "name": "Forward", "rect": {}, "components": [{"type": "Button"}]},
    {"id": "back", "name": "Back", "rect": {}, "components": [{"type": "Button"}]}]},
  {"id": "narrator", "name": "Narrator", "components": [{"type": "AudioSource"}]},
  {"id": "book", "name": "FlipPagesBook", "components": [{"type": "FadeControl", "fields": {
     "sceneSpawner": {"ref": "pages"}, "substituteTXT": {"ref": "text"}, "aS": {"ref": "narrator"},
     "fwdProgression": {"ref": "fwd"}, "bckProgression": {"ref": "back"}}}]}]})";

void BM_PageTurn(benchmark::State& state) {
    log::setConsole(false);
    EngineOptions options;
    options.contentRoots = {std::filesystem::temp_directory_path()};
    options.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-page-turn.db";
    Engine engine(std::move(options));
    auto scene = engine.loader().parseScene(kScene, "bench.json");
    engine.world().attachRoots(std::move(scene.value));
    auto* book = engine.world().find("FlipPagesBook")->get<FadeControl>();
    // Pages 1 to 5: no quest page among them.
    for (int k = 1; k <= 5; ++k) {
        book->sceneToSpawn.push_back(engine.loader().parseTemplate(pageTemplate(k), "page.json").value);
        book->SceneParagraphs.push_back(fmt::format("The text of page {}, two or three short sentences long.", k));
        auto clip = std::make_shared<AudioClip>();
        clip->key = fmt::format("page{}", k);
        clip->length = 6;
        book->sceneAudioClips.push_back(clip);
    }
    engine.frame();
    for (auto _ : state) {
        book->sceneCount = static_cast<int>(state.iterations() % 4);
        book->SceneNumPlus();
        engine.frame();
    }
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

// The start button of the real English Little Mermaid: the lists filled from the resource
// folders (63 page templates, 63 narration clips, 13 instructions, the quest set), first
// from disk and then from the store's cache, and page 1 turned.
void BM_StartStory(benchmark::State& state) {
    log::setConsole(false);
    const bool cold = state.range(0) == 0;
    std::unique_ptr<Engine> engine;
    auto fresh = [&] {
        EngineOptions options;
        options.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        options.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-start-story.db";
        engine = std::make_unique<Engine>(std::move(options));
        engine->scenes().loadScene(1);
        engine->frame();
    };
    fresh();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        auto* book = engine->world().find("FlipPagesBook")->get<FadeControl>();
        book->populateScenesArray();
        book->sceneCount = 0;
        book->SceneNumPlus();
        engine->frame();
    }
}
BENCHMARK(BM_StartStory)->Arg(0)->Arg(1)->ArgNames({"cached"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
