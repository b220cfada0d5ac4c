// Fuzzing the scene loader: any text must give a scene or a message, never a crash.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_sceneloader -max_total_time=60 build/fuzz/corpus/sceneloader tests/fuzz/corpus/sceneloader
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (pb::log::setConsole(false), true);
    (void)quiet;
    static pb::ResourceStore store({std::filesystem::temp_directory_path()});
    static pb::SceneLoader loader(store);
    auto loaded = loader.parseScene(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (loaded.ok()) {
        pb::World world;
        world.attachRoots(std::move(loaded.value));
        world.runFirstRuns();
        world.runFrame();
        world.endFrame();
    }
    return 0;
}
