// What the story pictures cost, with the real content, at the window sizes 1280 x 800 and
// 1920 x 1200 (the argument "height"), drawn by the software renderer headless or by OpenGL
// through SDL's offscreen driver (as in a window; "gl"):
//
//   BM_HeaviestPageFirstFrame  the page that rasterises the most pixels, drawn for the first time
//                              in the English Little Mermaid (book and text frame already drawn):
//                              its SVGs rasterised afresh, or read back from a warm disk cache
//   BM_HeaviestPageSteadyFrame the same page once everything is a texture
//   BM_StoryTextures           every page of a story drawn once and kept: the bytes of the
//                              picture textures of the whole story (counter MB)
//   BM_ReadStory               the whole story read as a reader turns it (OpenGL, presented):
//                              the start button, then every page turned (a quest opened on its
//                              page is closed 1.2 s later), 1.6 s of frames after each turn. The
//                              time is the worst frame of any turn, counted from the turn to the
//                              next; the counters give the median turn and frame, the turns over
//                              one frame at 30 per second, and the most texture memory held.
//                              Pictures are decoded while drawing, with a cold or a warm disk
//                              cache, or by the worker ahead of drawing (as in a window).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/WidgetGroup.h"
#include "story/FadeControl.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLittleMermaidEnglish = 1;
constexpr int kCinderellaEnglish = 6;
constexpr double kFrameBudget = 1.0 / 30;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

fs::path scratch(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p;
}

// A story scene of the real content, its title card out of the way.
struct Book {
    std::unique_ptr<Engine> engine;
    Object* area = nullptr;
    FadeControl* controller = nullptr;

    explicit Book(int scene) {
        EngineOptions options;
        options.contentRoots = {PB_CONTENT, PB_GENERATED_CONTENT};
        options.settingsFile = fs::temp_directory_path() / "pb-bench-pictures.db";
        engine = std::make_unique<Engine>(std::move(options));
        engine->scenes().loadScene(scene);
        engine->frame();
        area = world().find("PageArea");
        if (Object* book = world().find("FlipPagesBook")) controller = book->get<FadeControl>();
    }
    World& world() { return engine->world(); }
    void hideTitleCard() {
        if (Object* card = world().find("StartJourneyButton")) card->setActive(false);
    }
    std::vector<std::shared_ptr<Template>> pages(const char* folder) {
        return engine->resources().loadAll<Template>(folder);
    }
    Object* show(const Template& page) {
        Object* copy = world().instantiate(*page.root, area);
        if (auto* group = copy->get<WidgetGroup>()) group->alpha = 1;
        return copy;
    }
    void remove(Object* copy) {
        world().destroy(copy);
        engine->frame();
    }
};

VideoOptions video(int height, const fs::path& diskCache = {}, int threads = 0) {
    return {.headless = true, .width = height * 16 / 10, .height = height, .pictureCache = diskCache,
            .pictureThreads = threads};
}

// A window on SDL's offscreen driver (OpenGL, nothing shown), or the headless software renderer.
std::unique_ptr<SdlVideo> makeVideo(benchmark::State& state, bool gl, int height, const fs::path& diskCache = {},
                                    int threads = 0) {
    VideoOptions o = video(height, diskCache, threads);
    if (gl) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        o.headless = false;
        o.title = "bench";
    }
    try {
        return std::make_unique<SdlVideo>(o);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The page of the folder whose first drawing rasterises the most pixels.
size_t heaviestPage(int height) {
    static std::map<int, size_t> found;
    if (auto it = found.find(height); it != found.end()) return it->second;
    Book book(kLittleMermaidEnglish);
    book.hideTitleCard();
    const auto pages = book.pages("_scenes\\_lm_s_eng");
    size_t best = 0, bestBytes = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        SdlVideo v(video(height));
        v.render(book.world(), 0);
        const size_t before = v.pictures().textureBytes();
        Object* copy = book.show(*pages[i]);
        v.render(book.world(), 0);
        if (v.pictures().textureBytes() - before > bestBytes) {
            bestBytes = v.pictures().textureBytes() - before;
            best = i;
        }
        book.remove(copy);
    }
    return found[height] = best;
}

void BM_HeaviestPageFirstFrame(benchmark::State& state) {
    log::setConsole(false);
    const int height = int(state.range(0));
    const bool warmDisk = state.range(1) != 0;
    const bool gl = state.range(2) != 0;
    const size_t index = heaviestPage(height);
    Book book(kLittleMermaidEnglish);
    book.hideTitleCard();
    const auto pages = book.pages("_scenes\\_lm_s_eng");
    const fs::path disk = warmDisk ? scratch("pb-bench-pictures-disk") : fs::path();
    if (warmDisk) {
        SdlVideo fill(video(height, disk));
        Object* copy = book.show(*pages[index]);
        fill.render(book.world(), 0);
        book.remove(copy);
    }
    size_t bytes = 0;
    uint64_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto v = makeVideo(state, gl, height, disk);
        if (!v) break;
        v->render(book.world(), 0);
        v->present();
        const uint64_t before = v->stats().pictureRasterisations;
        const size_t bytesBefore = v->pictures().textureBytes();
        Object* copy = book.show(*pages[index]);
        state.ResumeTiming();
        v->render(book.world(), 0);
        v->present();
        state.PauseTiming();
        pictures = v->stats().pictureRasterisations - before;
        bytes = v->pictures().textureBytes() - bytesBefore;
        book.remove(copy);
        v.reset();
        state.ResumeTiming();
    }
    state.counters["page"] = double(index + 1);
    state.counters["pictures"] = double(pictures);
    state.counters["MB"] = double(bytes) / 1e6;
    if (warmDisk) fs::remove_all(disk);
}
BENCHMARK(BM_HeaviestPageFirstFrame)
    ->ArgsProduct({{800, 1200}, {0, 1}, {0, 1}})
    ->ArgNames({"height", "warmDisk", "gl"})
    ->Unit(benchmark::kMillisecond);

void BM_HeaviestPageSteadyFrame(benchmark::State& state) {
    log::setConsole(false);
    const int height = int(state.range(0));
    const bool gl = state.range(1) != 0;
    const size_t index = heaviestPage(height);
    Book book(kLittleMermaidEnglish);
    book.hideTitleCard();
    const auto pages = book.pages("_scenes\\_lm_s_eng");
    auto v = makeVideo(state, gl, height);
    if (!v) return;
    book.show(*pages[index]);
    v->render(book.world(), 0);
    v->present();
    const uint64_t before = v->stats().pictureRasterisations;
    double t = 0;
    for (auto _ : state) {
        t += kFrameBudget;
        v->render(book.world(), t);
        v->present();
    }
    state.counters["page"] = double(index + 1);
    state.counters["pictureRasters"] = double(v->stats().pictureRasterisations - before);
}
BENCHMARK(BM_HeaviestPageSteadyFrame)
    ->ArgsProduct({{800, 1200}, {0, 1}})
    ->ArgNames({"height", "gl"})
    ->Unit(benchmark::kMillisecond);

void BM_StoryTextures(benchmark::State& state) {
    log::setConsole(false);
    const int height = int(state.range(0));
    const bool mermaid = state.range(1) == 0;
    size_t bytes = 0, worstPage = 0, pages = 0;
    for (auto _ : state) {
        Book book(mermaid ? kLittleMermaidEnglish : kCinderellaEnglish);
        book.hideTitleCard();
        const auto list = book.pages(mermaid ? "_scenes\\_lm_s_eng" : "_scenes\\_c_s");
        SdlVideo v(video(height));
        v.render(book.world(), 0);
        const size_t scene = v.pictures().textureBytes();
        // Each page alone: what it adds on its own (pictures shared with earlier pages count too).
        for (const auto& page : list) {
            SdlVideo alone(video(height));
            alone.render(book.world(), 0);
            Object* copy = book.show(*page);
            alone.render(book.world(), 0);
            worstPage = std::max(worstPage, alone.pictures().textureBytes() - scene);
            book.remove(copy);
        }
        // The whole story kept at once (fewer frames than the cache keeps textures for).
        for (const auto& page : list) {
            Object* copy = book.show(*page);
            v.render(book.world(), 0);
            book.remove(copy);
        }
        bytes = v.pictures().textureBytes() - scene;
        pages = list.size();
    }
    state.counters["pages"] = double(pages);
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["worstPageMB"] = double(worstPage) / 1e6;
}
BENCHMARK(BM_StoryTextures)
    ->ArgsProduct({{800, 1200}, {0, 1}})
    ->ArgNames({"height", "cinderella"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

enum Decoding { kWhileDrawingCold = 0, kWhileDrawingWarmDisk = 1, kAheadOnWorker = 2 };

struct Reading {
    double start = 0;           // the start button's frame
    std::vector<double> turns;  // the worst frame after each turn
    std::vector<double> frames; // every frame of the reading
    size_t mostBytes = 0;
};

// With a worker the frames keep the window's pace, so that it has the time a reader gives it.
Reading readStory(benchmark::State& state, int height, const fs::path& disk, int threads) {
    Reading r;
    Book book(kLittleMermaidEnglish);
    auto video = makeVideo(state, true, height, disk, threads);
    if (!video) return r;
    SdlVideo& v = *video;
    double worst = 0;
    auto next = Clock::now();
    const auto frame = [&] {
        const auto t0 = Clock::now();
        book.engine->frame();
        v.render(book.world(), book.engine->clock().time());
        v.present();
        worst = std::max(worst, since(t0));
        r.frames.push_back(since(t0));
        r.mostBytes = std::max(r.mostBytes, v.stats().pictureBytes);
        if (threads > 0) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameBudget));
            std::this_thread::sleep_until(next);
        }
    };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    FadeControl* c = book.controller;
    if (!c) return r;
    frames(15);
    // The start button: lists filled, page 1 spawned.
    worst = 0;
    c->populateScenesArray();
    c->sceneCount = 0;
    c->SceneNumPlus();
    frame();
    r.start = worst;
    frames(59);
    for (int page = 2; page <= StoryController::kLastPage; ++page) {
        worst = 0;
        c->SceneNumPlus();
        frames(36);
        if (StoryController::questOfPage(page) >= 0) {
            c->DestroyGameSceneOne();
            frames(36);
        }
        frames(12);
        r.turns.push_back(worst);
    }
    return r;
}

void BM_ReadStory(benchmark::State& state) {
    log::setConsole(false);
    const int height = int(state.range(0));
    const auto mode = Decoding(state.range(1));
    const fs::path disk = mode == kWhileDrawingWarmDisk ? scratch("pb-bench-pictures-read") : fs::path();
    if (mode == kWhileDrawingWarmDisk) readStory(state, height, disk, 0);
    Reading r;
    for (auto _ : state) {
        r = readStory(state, height, disk, mode == kAheadOnWorker ? 2 : 0);
        state.SetIterationTime(r.turns.empty() ? 0 : *std::max_element(r.turns.begin(), r.turns.end()));
    }
    if (!r.turns.empty()) {  // the turns start at page 2
        const auto worstTurn = std::max_element(r.turns.begin(), r.turns.end()) - r.turns.begin();
        state.counters["worstTurnPage"] = double(worstTurn + 2);
    }
    std::vector<double> sorted = r.turns;
    std::sort(sorted.begin(), sorted.end());
    state.counters["turns"] = double(sorted.size());
    state.counters["medianTurn_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2] * 1e3;
    state.counters["turnsOverOneFrame"] =
        double(std::count_if(sorted.begin(), sorted.end(), [](double s) { return s > kFrameBudget; }));
    std::sort(r.frames.begin(), r.frames.end());
    state.counters["medianFrame_ms"] = r.frames.empty() ? 0 : r.frames[r.frames.size() / 2] * 1e3;
    state.counters["start_ms"] = r.start * 1e3;
    state.counters["mostTextureMB"] = double(r.mostBytes) / 1e6;
    if (!disk.empty()) fs::remove_all(disk);
}
BENCHMARK(BM_ReadStory)
    ->ArgsProduct({{800, 1200}, {kWhileDrawingCold, kWhileDrawingWarmDisk, kAheadOnWorker}})
    ->ArgNames({"height", "decoding"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
