// What a screenshot costs to save, for a 1280 x 800 frame like a story page (a sky that shades
// from top to bottom, flat shapes over it, a band of fine detail): written at once (savePng),
// or handed to the writer that encodes on its own thread (the time the run waits; the writer
// is finished outside the timing). Counter KB: the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/sdl/Screenshot.h"

namespace pb {
namespace {

FramePixels page() {
    FramePixels f{1280, 800, {}};
    f.rgba.reserve(size_t(f.width) * size_t(f.height) * 4);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            uint8_t r = uint8_t(40 + y / 8), g = uint8_t(90 + y / 6), b = uint8_t(200 - y / 10);
            if ((x - 400) * (x - 400) + (y - 500) * (y - 500) < 150 * 150) r = 250, g = 200, b = 60;
            if (y > 600 && y < 640) r = uint8_t((x * 7 + y * 13) % 256), g = uint8_t(x % 97), b = uint8_t(y % 89);
            f.rgba.insert(f.rgba.end(), {r, g, b, 255});
        }
    return f;
}

const std::filesystem::path kFile = std::filesystem::temp_directory_path() / "pb-bench-screenshot.png";

void BM_SavePng(benchmark::State& state) {
    const FramePixels f = page();
    for (auto _ : state) benchmark::DoNotOptimize(savePng(f, kFile));
    state.counters["KB"] = double(std::filesystem::file_size(kFile)) / 1024;
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

void BM_ScreenshotWriterWait(benchmark::State& state) {
    const FramePixels f = page();
    ScreenshotWriter writer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.save(f, kFile));
        state.PauseTiming();
        writer.finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenshotWriterWait)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
