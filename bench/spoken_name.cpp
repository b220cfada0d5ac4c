// Speaking the child's name at run time: one voice, every language as the worker does after a
// save, and what the save itself costs the main thread (posting the job).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/speech/Speech.h"
#include "platform/speech/SpeechWorker.h"
#include "shell/SpokenName.h"

namespace pb {
namespace {

const char* const kNames[] = {"Anna", "Jürgen", "Begoña", "Ivana", "Zsófia", "Maximilian", "Đurđica", "Ödön"};
const char* const kVoices[] = {"en-gb", "de", "es", "hr", "hu"};

struct Folder {
    std::filesystem::path path;
    Folder() : path(std::filesystem::temp_directory_path() / ("pb-bench-name-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

void BM_SpeakOneName(benchmark::State& state) {
    const char* voice = kVoices[state.range(0)];
    state.SetLabel(voice);
    size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(speak(kNames[k++ % std::size(kNames)], voice, 145));
}
BENCHMARK(BM_SpeakOneName)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The worker's whole job after a save: five clips spoken and written, the old ones removed.
void BM_MakeClipsEveryLanguage(benchmark::State& state) {
    log::setConsole(false);
    Folder folder;
    size_t k = 0;
    for (auto _ : state) {
        // A name not spoken before, so that no clip is kept.
        spokenName::makeClips(folder.path, std::string(kNames[k % std::size(kNames)]) + std::to_string(k));
        ++k;
    }
}
BENCHMARK(BM_MakeClipsEveryLanguage)->Unit(benchmark::kMillisecond);

// What saving a name costs the frame loop: the job is posted, the speaking happens elsewhere.
void BM_SaveCostsTheMainThread(benchmark::State& state) {
    log::setConsole(false);
    Folder folder;
    EngineOptions options;
    options.settingsFile = folder.path / "settings.db";
    options.buildTable = "none";
    options.speech = std::make_unique<SpeechWorker>();
    Engine engine(std::move(options));
    size_t k = 0;
    for (auto _ : state) {
        spokenName::make(engine.world(), std::string(kNames[k % std::size(kNames)]) + std::to_string(k));
        ++k;
        state.PauseTiming();
        engine.speech()->wait();
        state.ResumeTiming();
    }
}
// Few iterations: each waits, untimed, for the worker to finish speaking.
BENCHMARK(BM_SaveCostsTheMainThread)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
