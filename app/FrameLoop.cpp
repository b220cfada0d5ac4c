/*
 * Drives the book frame by frame: take input, step the engine, draw, let the scenario look at the
 * drawn frame, present, count and pace. runFrames either loads build index 0 itself or, with
 * firstFrameRun, picks up after runFirstFrame, which has already done the first engine step. The
 * callables from screenshooter and pictureWarmer hold references to the engine and the video, so
 * both must outlive the scenario runner that uses them.
 */
#include "app/FrameLoop.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/sdl/StartupProbe.h"

namespace pb {

namespace {

// Prints nothing when the scenario has neither passed nor recorded a failure.
void report(const ScenarioRunner& scenario) {
    if (scenario.passed())
        std::printf("%s: passed\n", scenario.fileName().c_str());
    else if (scenario.failure())
        std::fprintf(stderr, "%s\n", scenario.failure()->c_str());
    std::fflush(stdout);
}

}  // namespace

LoopResult runFrames(Engine& engine, SdlVideo& video, FrontEnd& frontEnd, const LoopOptions& options) {
    LoopResult result;
    if (!options.firstFrameRun) {
        engine.screen() = video.viewport();
        // A failed load leaves started false, which the caller reads as a failed start.
        if (!engine.scenes().loadScene(0)) return result;
        noteStartupStep("scene");
    }

    ScenarioRunner* scenario = options.scenario;
    // With no path asked for, the shot counts as taken and takeShot does nothing.
    bool shotTaken = options.screenshot.empty();
    bool presented = false;  // the last rendered frame is gone from the window's buffer
    const auto takeShot = [&] {
        if (shotTaken) return;
        // Set before the attempt, so a failed write is reported once and not tried again at the
        // end of the run.
        shotTaken = true;
        // A presented frame cannot be read back, and a headless run draws only on demand:
        // draw the current state now.
        if (presented || !frontEnd.windowed() || video.held()) video.render(engine.world(), engine.clock().time());
        std::error_code ec;
        if (options.screenshot.has_parent_path())
            std::filesystem::create_directories(options.screenshot.parent_path(), ec);
        if (ec || !video.screenshot(options.screenshot)) {
            log::error("could not write the screenshot {}", options.screenshot.string());
            result.screenshotFailed = true;
        }
    };
    const auto scenarioEnded = [&] {
        report(*scenario);
        takeShot();
    };

    for (;;) {
        if (options.maxFrames > 0 && result.frames >= options.maxFrames) break;
        // Input is the frame's work too: a tap's handlers run as it arrives. A scenario's
        // screenshots are not: they are the measuring's own.
        const auto workStart = RunStats::Clock::now();
        const double shotsBefore = scenario ? scenario->screenshotSeconds() : 0;
        // Screenshot seconds are a running total, so the difference is this frame's share: 0.50 s
        // before and 0.53 s now take 0.03 s off its work.
        const auto shotsSince = [&] { return scenario ? scenario->screenshotSeconds() - shotsBefore : 0; };
        if (!frontEnd.beginFrame()) break;
        engine.screen() = video.viewport();
        // With firstFrameRun the first engine step is done before this loop, so scenario input
        // begins at the second frame.
        if (scenario && result.frames > 0 && !scenario->finished() && !scenario->beforeFrame()) {
            scenarioEnded();
            if (options.endWithScenario) break;
        }
        // Asked for even when the engine step is skipped, since DesktopFrontEnd uses up its first
        // call on the nominal frame time.
        const float dt = frontEnd.frameTime();
        if (result.frames > 0 || !options.firstFrameRun) engine.frame(dt);
        const double engineWork = std::chrono::duration<double>(RunStats::Clock::now() - workStart).count() - shotsSince();
        if (result.frames == 0) noteStartupStep("first frame");
        // A window out of sight from the start runs no frame: the start waits for it.
        if (!result.started && !engine.hidden()) {
            // The first visible frame must still be in scene 0; otherwise the run ends with
            // started false.
            if (engine.scenes().activeSceneIndex() != 0) return result;
            result.started = true;
            if (options.started) options.started();
        }
        // Headless, nobody looks at the frames between screenshots, so none is drawn; nor in a
        // window out of sight.
        const bool drawn = frontEnd.windowed() && !engine.hidden();
        if (drawn) video.render(engine.world(), engine.clock().time(), result.frames > 0);
        if (result.frames == 0) noteStartupStep("drawn");
        const double work = std::chrono::duration<double>(RunStats::Clock::now() - workStart).count() - shotsSince();
        presented = false;
        // This sits between drawing and presenting, while a window's picture can still be read
        // back for a screenshot.
        if (scenario && !scenario->finished()) {
            scenario->afterFrame();
            if (scenario->finished()) scenarioEnded();
        }
        if (drawn || !frontEnd.windowed()) video.present();
        if (result.frames == 0) noteStartupStep("presented");
        presented = true;
        // Noted before anything that follows the first present (opening the sound device).
        if (options.stats) options.stats->firstPresented();
        if (result.frames == 0 && options.firstPresented) options.firstPresented();
        ++result.frames;
        if (options.stats)
            options.stats->frame(engine.clock().time(), work, engineWork, video.stats(), [&] {
                const std::string line = scenario ? scenario->currentLine() : "";
                return fmt::format("scene {}{}{}", engine.scenes().activeSceneName(), line.empty() ? "" : ", ", line);
            });
        if (scenario && scenario->finished() && options.endWithScenario) break;
        frontEnd.endFrame();
    }
    if (scenario && !scenario->finished()) {
        // In a window, no frame limit or fewer frames than the limit means the front end ended the
        // run; at 90 of 90, or headless, the frame count is the reason.
        scenario->stop(frontEnd.windowed() && (options.maxFrames == 0 || result.frames < options.maxFrames)
                           ? std::string("the window was closed")
                           : fmt::format("the run ended after {} frames", result.frames));
        report(*scenario);
    }
    // Does nothing if the scenario's end already took the shot.
    takeShot();
    return result;
}

bool runFirstFrame(Engine& engine, const Screen& screen, float dt) {
    engine.screen() = screen;
    if (!engine.scenes().loadScene(0)) return false;
    noteStartupStep("scene");
    engine.frame(dt);
    noteStartupStep("first frame ahead");
    return true;
}

ScenarioRunner::Screenshooter screenshooter(Engine& engine, SdlVideo& video, bool windowed, ScreenshotWriter* later) {
    return [&engine, &video, windowed, later](const std::filesystem::path& file) {
        if (!windowed || video.held()) video.render(engine.world(), engine.clock().time());
        // The frame is captured now, and only writing the file is left to the writer.
        if (later) return later->save(video.capture(), file);
        return video.screenshot(file);
    };
}

ScenarioRunner::Warmer pictureWarmer(Engine& engine, SdlVideo& video, bool windowed) {
    if (windowed) return {};
    return [&engine, &video] { video.warmPictures(engine.world()); };
}

}  // namespace pb
