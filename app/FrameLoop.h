// The frame loop that the window and the headless run share: start at build index 0, then
// every frame take the input (the front end's and the scenario's), run the engine, draw,
// present and pace. It keeps the engine's Screen equal to the video's viewport. The scenario's
// outcome is printed when it ends: "file: passed" on standard output, or its failure line on
// standard error.
#pragma once

#include <filesystem>
#include <functional>

#include "app/FrontEnd.h"
#include "app/RunStats.h"
#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlVideo.h"

namespace pb {

struct LoopOptions {
    int maxFrames = 0;                   // 0: until the front end or the scenario ends it
    ScenarioRunner* scenario = nullptr;  // starts once build index 0 is loaded
    bool endWithScenario = false;        // headless: the run is over when the scenario is
    std::filesystem::path screenshot;    // when the scenario ends, else after the last frame
    RunStats* stats = nullptr;
    std::function<void()> started;         // once build index 0 is loaded
    std::function<void()> firstPresented;  // once the first frame is on screen
    bool firstFrameRun = false;            // runFirstFrame did the first frame's engine part
};

struct LoopResult {
    bool started = false;  // build index 0 loaded
    int frames = 0;
    bool screenshotFailed = false;
};

LoopResult runFrames(Engine& engine, SdlVideo& video, FrontEnd& frontEnd, const LoopOptions& options);

// Loads build index 0 on a screen of the given size and runs the engine's part of the first
// frame, a step of `dt`. It needs no video, so the program runs it on a thread of its own while
// the window and its renderer are made; runFrames then starts with drawing that frame (with
// firstFrameRun). False when the scene does not load.
bool runFirstFrame(Engine& engine, const Screen& screen, float dt);

// How a scenario saves its screenshots: a window keeps its last drawn frame until it is
// presented; a headless run draws only when a picture is asked for. With a writer, the files
// are written while the run goes on.
ScenarioRunner::Screenshooter screenshooter(Engine& engine, SdlVideo& video, bool windowed,
                                            ScreenshotWriter* later = nullptr);
// Headless, what a scenario's coming screenshot shows is decoded while its frames run; a window
// draws every frame and needs none.
ScenarioRunner::Warmer pictureWarmer(Engine& engine, SdlVideo& video, bool windowed);

}  // namespace pb
