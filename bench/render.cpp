// CPU cost of drawing a steady page-like world headless (software renderer, 1280 x 800): a
// canvas with an SVG background, a few plain images, labels and one SVG picture. Steady
// frames rasterise nothing; the counters say so.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextLabel.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Returns the path so that a call can stand directly inside readPictureFile(). `dir` must exist
// already: opening the stream creates the file, not the folder. A file of the same name is
// overwritten.
fs::path writeSvg(const fs::path& dir, const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    // The unnamed stream dies at the end of this statement, which flushes and closes the file, so
    // the whole SVG is on disk before the caller reads it.
    std::ofstream(p) << body;
    return p;
}

// makeWidget() has to come before the size is set, as that line reaches the same rectangle through
// widget().
Object* widget(World& w, Object* parent, const char* name, Vec2 pos, Vec2 size) {
    Object* o = w.create(name, parent);
    o->makeWidget().anchoredPosition = pos;
    o->widget()->sizeDelta = size;
    return o;
}

void populate(World& w, const fs::path& dir) {
    w.create("Main Camera")->add<Camera>();
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    auto* bg = widget(w, canvas, "background", {}, {1920, 1200})->add<Image>();
    bg->picture = readPictureFile(writeSvg(dir, "meadow.svg", R"svg(
        <svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1200">
        <defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0%" stop-color="#8fd3ff"/><stop offset="100%" stop-color="#e8f7ff"/></linearGradient></defs>
        <rect width="1920" height="1200" fill="url(#sky)"/>
        <ellipse cx="960" cy="1250" rx="1400" ry="450" fill="#7cc56b"/>
        <circle cx="1600" cy="220" r="120" fill="#ffd84d"/></svg>)svg"));
    auto* fox = widget(w, canvas, "fox", {-500, -150}, {420, 420})->add<Image>();
    fox->picture = readPictureFile(writeSvg(dir, "fox.svg", R"svg(
        <svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
        <circle cx="100" cy="110" r="70" fill="#f08a24"/>
        <polygon points="40,60 70,10 90,55" fill="#f08a24"/>
        <polygon points="160,60 130,10 110,55" fill="#f08a24"/>
        <circle cx="75" cy="100" r="9" fill="#222"/>
        <circle cx="125" cy="100" r="9" fill="#222"/>
        <ellipse cx="100" cy="140" rx="30" ry="18" fill="#fff"/></svg>)svg"));
    fox->preserveAspect = true;
    // Four cards to a row: i % 4 picks the column, i / 4 the row. Card 5 is in column 1 of row 1,
    // at x = -450 + 300 = -150 and y = 350 - 250 = 100.
    for (int i = 0; i < 6; ++i) {
        auto* card = widget(w, canvas, "card", {-450.0f + 300.0f * float(i % 4), 350.0f - 250.0f * float(i / 4)},
                            {220, 160})
                         ->add<Image>();
        // Each card gets its own colour: from card 0 to card 5 red climbs from 0.2 to 0.7 while
        // blue falls from 0.8 to 0.3. No picture is set, and alpha 0.9 leaves the cards slightly
        // translucent.
        card->color = {0.2f + 0.1f * float(i), 0.4f, 0.8f - 0.1f * float(i), 0.9f};
    }
    const char* lines[] = {"Es war einmal ein kleiner Fuchs.", "Érase una vez un zorro pequeño.",
                           "Bio jednom jedan mali lisac.", "Egyszer volt egy kicsi róka."};
    // The bound must match the number of strings in `lines`. The labels are 80 high and 90 apart,
    // at y = -100, -190, -280 and -370, so they never overlap.
    for (int i = 0; i < 4; ++i) {
        auto* t = widget(w, canvas, "line", {300, -100.0f - 90.0f * float(i)}, {1100, 80})->add<TextLabel>();
        t->text = lines[i];
        t->fontSize = 48;
        t->alignment = TextAlign::MiddleLeft;
    }
    auto* title = widget(w, canvas, "title", {0, 520}, {1600, 120})->add<TextLabel>();
    title->text = "Der kleine Fuchs";
    title->fontSize = 80;
    title->alignment = TextAlign::Center;
}

void BM_RenderSteadyPage(benchmark::State& state) {
    log::setConsole(false);
    const fs::path dir = fs::temp_directory_path() / "pb-bench-render";
    fs::create_directories(dir);
    World world;
    populate(world, dir);
    SdlVideo video({.headless = true});
    double t = 0;
    video.render(world, t);  // the first frame rasterises; the loop measures steady frames
    // Kept by value as the baseline: the counters below subtract it, which leaves the first
    // frame's rasterising out of them.
    const RenderStats first = video.stats();
    for (auto _ : state) {
        t += 1.0 / 30;
        video.render(world, t);
    }
    // Totals over the whole loop, not per frame, so even a single rasterisation in one of the
    // frames shows up.
    state.counters["textRasters"] = double(video.stats().textRasterisations - first.textRasterisations);
    state.counters["pictureRasters"] = double(video.stats().pictureRasterisations - first.pictureRasterisations);
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderSteadyPage)->Unit(benchmark::kMillisecond);

// The first frame of a page: every picture and text rasterised from nothing.
void BM_RenderFirstFrame(benchmark::State& state) {
    log::setConsole(false);
    const fs::path dir = fs::temp_directory_path() / "pb-bench-render-first";
    fs::create_directories(dir);
    World world;
    // Filled once, outside the loop, so writing and reading the SVG files is not timed.
    populate(world, dir);
    for (auto _ : state) {
        // A new renderer for each iteration, so no texture survives from the one before. Its
        // construction and destruction lie inside the loop and count towards the time.
        SdlVideo video({.headless = true});
        video.render(world, 0);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
