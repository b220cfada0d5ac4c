// picturebook: starts at build index 0 of the content and runs it. This first version runs
// headless only (the window, drawing and sound arrive with the desktop backend); it serves as
// the smoke check of the engine and the content.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 90;
    std::string content = PB_SOURCE_CONTENT;
    std::string dataDir;
    uint64_t seed = 1;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"picturebook: an interactive fairy-tale picture book"};
    app.add_flag("--headless", opt.headless, "run without window or sound device");
    app.add_option("--frames", opt.frames, "frames to run headless (at 30 per second)")->check(CLI::PositiveNumber);
    app.add_option("--content", opt.content, "the content folder")->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", opt.dataDir, "where the stored settings live");
    app.add_option("--seed", opt.seed, "seed of the random generator");
    CLI11_PARSE(app, argc, argv);

    if (!opt.headless) pb::log::info("the window front end is not built yet; running headless");

    pb::EngineOptions eo;
    eo.contentRoots = {opt.content};
    eo.seed = opt.seed;
    if (!opt.dataDir.empty()) eo.settingsFile = std::filesystem::path(opt.dataDir) / "settings.db";

    const auto start = std::chrono::steady_clock::now();
    pb::Engine engine(std::move(eo));
    if (!engine.scenes().loadScene(0)) return 1;
    engine.frame();
    const auto firstFrame = std::chrono::steady_clock::now();
    if (engine.scenes().activeSceneIndex() != 0) {
        pb::log::error("build index 0 did not start");
        return 1;
    }
    for (int i = 1; i < opt.frames; ++i) engine.frame();
    const auto end = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    std::printf("scene \"%s\": %zu objects; first frame after %.1f ms; %d frames, %.3f ms each\n",
                engine.scenes().activeSceneName().c_str(), engine.world().objectCount(),
                ms(firstFrame - start).count(), opt.frames,
                opt.frames > 1 ? ms(end - firstFrame).count() / (opt.frames - 1) : 0.0);
    return 0;
}
