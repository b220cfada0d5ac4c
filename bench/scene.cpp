// Loading a scene: parsing its JSON, building the objects with their components and fields,
// and attaching it to the world (creation hooks included).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneLoader.h"

namespace pb {
namespace {

// A menu-like scene: a canvas with `pages` pages of 9 widgets each (image, label, button
// wired to its page's sound), so about 10 objects per page.
std::string menuScene(int pages) {
    std::string children;
    for (int p = 0; p < pages; ++p) {
        std::string items;
        for (int i = 0; i < 9; ++i) {
            items += fmt::format(R"({}{{"name": "item{}", "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [160, 90]}},
                "components": [{{"type": "Image", "fields": {{"color": [1, 0.5, 0.2, 1]}}}},
                               {{"type": "TextLabel", "fields": {{"text": "Seite {} Knopf {}", "fontSize": 40}}}},
                               {{"type": "Button", "fields": {{"onClick": [
                                   {{"object": {{"ref": "page{}"}}, "component": "AudioSource", "handler": "play"}}]}}}}]}})",
                                 i ? "," : "", i, (i % 3) * 200, (i / 3) * 120, p, i, p);
        }
        children += fmt::format(R"({}{{"id": "page{}", "name": "page{}", "rect": {{"sizeDelta": [1920, 1200]}},
            "components": [{{"type": "WidgetGroup", "fields": {{"alpha": 1}}}}, {{"type": "AudioSource"}}],
            "children": [{}]}})",
                                p ? "," : "", p, p, items);
    }
    return fmt::format(R"({{"objects": [{{"name": "Canvas", "rect": {{"sizeDelta": [1920, 1200]}},
        "components": [{{"type": "Canvas"}}], "children": [{}]}}]}})",
                       children);
}

void BM_LoadScene(benchmark::State& state) {
    log::setConsole(false);
    ResourceStore store({std::filesystem::temp_directory_path()});
    SceneLoader loader(store);
    const std::string text = menuScene(static_cast<int>(state.range(0)));
    size_t objects = 0;
    for (auto _ : state) {
        World world;
        auto loaded = loader.parseScene(text, "bench.json");
        if (!loaded.ok()) {
            state.SkipWithError(loaded.error.c_str());
            break;
        }
        world.attachRoots(std::move(loaded.value));
        objects = world.objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
