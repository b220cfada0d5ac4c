#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

#include "app/DesktopFrontEnd.h"
#include "app/FrameLoop.h"
#include "app/LogFile.h"
#include "app/RunStats.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/StatsRuns.h"
#include "platform/audio/LateAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/FirstFrameAhead.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/Notice.h"
#include "platform/sdl/StartupProbe.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Settings.h"

namespace pb {

namespace {

// The first error is the cause; what follows is usually its consequence.
std::string firstError(const log::Capture& log) {
    for (const auto& line : log.lines())
        if (line.isError) return line.text;
    return "";
}

}  // namespace

int runProgram(const ProgramOptions& o) {
    settleSdlCpuFeatures();
    // Before any thread starts.
    std::optional<EarlyVideo> earlyVideo;
    if (!o.headless && o.stats == 0) earlyVideo.emplace();
    routeLog(defaultLogFile(), o.verbose);
    noteStartupStep("log");
    if (o.stats > 0 && !o.statsRun) return runStatsPairs(o);
    // The whole scenario is read first: a line that cannot be read means nothing runs.
    std::optional<Scenario> scenario;
    if (!o.script.empty()) {
        ParsedScenario parsed = readScenarioFile(o.script);
        if (!parsed.ok()) {
            for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
        scenario = std::move(parsed.scenario);
    }
    // What `expect log` searches, and the loader's message if the start fails.
    std::optional<log::Capture> logLines;
    logLines.emplace();

    VideoOptions vo;
    vo.headless = o.headless;
    vo.fullscreen = o.fullscreen;
    vo.pictureCache = RasterCache::defaultFolder();
    RunStats stats;

    // One copy per data folder: a second one would wait on the first one's writes and lose its
    // own. It stops before anything opens, and says why, so the parent goes back to the first.
    const std::filesystem::path dataDir = o.dataDir.empty() ? defaultSettingsPath().parent_path() : o.dataDir;
    DataFolderLock folderLock(dataDir);
    if (folderLock.state() == DataFolderLock::State::HeldElsewhere) {
        const std::string held = folderLock.holder() > 0 ? fmt::format(" (process {})", folderLock.holder()) : "";
        const std::string text = fmt::format(
            "The picture book is already open{}. Please use the window that is open; this copy closes so that "
            "nothing saved there is lost.\n\nData folder: {}",
            held, dataDir.string());
        std::fprintf(stderr, "picturebook: %s\n", text.c_str());
        if (!o.headless && o.script.empty()) showNotice("The picture book is already open", text);
        return kExitAlreadyRunning;
    }

    noteStartupStep("data folder");

    EngineOptions eo;
    eo.contentRoots = {o.content};
    if (!o.generatedContent.empty()) eo.contentRoots.push_back(o.generatedContent);
    for (const auto& root : eo.contentRoots) log::info("content: {}", root.string());
    eo.seed = o.seed;
    if (!o.dataDir.empty()) eo.settingsFile = o.dataDir / "settings.db";
    // The child's name is spoken into clips when it is saved.
    eo.speech = std::make_unique<SpeechWorker>();
    LateAudioDevice* lateAudio = nullptr;
    if (!o.headless) {
        routeAlsaMessagesToLog();
        // The sound device opens once the first frame is on screen, off the main thread:
        // finding a sound card (or that there is none) takes tens to hundreds of milliseconds.
        auto audio = std::make_unique<LateAudioDevice>([] { return makeSdlAudioDevice(true); });
        lateAudio = audio.get();
        eo.audio = std::move(audio);
        eo.urls = std::make_unique<SdlUrlOpener>();
    }
    // The engine starts and runs its first frame on a thread of its own while the main thread
    // makes the window and its renderer (about 90 ms; headless, the offscreen surface and the
    // picture threads, about 4 ms), which need no engine.
    struct Started {
        std::unique_ptr<Engine> engine;
        bool loaded = false;
        std::vector<log::Line> lines;  // what it logged, for the main thread to write
    };
    // Meanwhile the picture threads decode what the first frame will show.
    if (!o.headless) vo.firstFrame = std::make_shared<FirstFrameAhead>(vo);
    const auto start = [&eo, windowed = !o.headless, first = vo.firstFrame] {
        log::Held held;
        Started s{std::make_unique<Engine>(std::move(eo)), false, {}};
        noteStartupStep("engine");
        const float dt = windowed ? DesktopFrontEnd::firstFrameTime(*s.engine) : Clock::kHeadlessStep;
        s.loaded = runFirstFrame(*s.engine, SdlVideo::letterbox(VideoOptions{}.width, VideoOptions{}.height), dt);
        if (s.loaded && first) first->ask(s.engine->world());
        s.lines = held.take();
        return s;
    };
    std::future<Started> ahead = std::async(std::launch::async, start);

    std::unique_ptr<SdlVideo> video;
    try {
        video = std::make_unique<SdlVideo>(vo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturebook: nothing can be drawn: %s\n", e.what());
        return kExitNoVideo;
    }
    // Without a display SDL quietly picks a driver that shows nothing; a driver chosen on
    // purpose (SDL_VIDEODRIVER, as tests do) is respected.
    if (!o.headless && !std::getenv("SDL_VIDEODRIVER") && showsNothing(currentVideoDriver())) {
        std::fprintf(stderr,
                     "picturebook: no display to open a window on (SDL's video driver is \"%s\"); "
                     "use --headless to run without one\n",
                     currentVideoDriver().c_str());
        return kExitNoVideo;
    }
    Started started = ahead.get();
    log::replay(started.lines);
    if (!started.loaded) {
        const std::string why = logLines ? firstError(*logLines) : "";
        std::fprintf(stderr, "picturebook: the content in %s has no scene at build index 0 that loads%s%s\n",
                     o.content.string().c_str(), why.empty() ? "" : ": ", why.c_str());
        return 1;
    }
    Engine& engine = *started.engine;

    ScreenshotWriter shots;
    std::unique_ptr<ScenarioRunner> runner;
    if (scenario) {
        const std::filesystem::path folder = o.shots.empty() ? std::filesystem::current_path() : o.shots;
        runner =
            std::make_unique<ScenarioRunner>(engine, std::move(*scenario), *logLines, folder,
                                             screenshooter(engine, *video, !o.headless, &shots),
                                             pictureWarmer(engine, *video, !o.headless));
    }

    std::unique_ptr<FrontEnd> frontEnd;
    if (o.headless)
        frontEnd = std::make_unique<HeadlessFrontEnd>();
    else
        frontEnd = std::make_unique<DesktopFrontEnd>(engine, *video);

    LoopOptions lo;
    lo.maxFrames = o.headless ? o.headlessFrames() : o.frames;
    lo.scenario = runner.get();
    lo.endWithScenario = o.headless;
    lo.screenshot = o.screenshot;
    lo.stats = o.statsRun ? &stats : nullptr;
    lo.firstFrameRun = true;
    // Without a scenario nothing reads the log later: stop keeping it once started.
    lo.firstPresented = [&] {
        if (lateAudio) lateAudio->openInBackground();
    };
    lo.started = [&] {
        if (!runner) logLines.reset();
    };
    const LoopResult result = runFrames(engine, *video, *frontEnd, lo);

    if (!result.started) {
        std::fprintf(stderr, "picturebook: the content in %s did not start at build index 0\n",
                     o.content.string().c_str());
        return 1;
    }
    if (o.statsRun)
        for (const auto& line : stats.lines()) std::printf("%s\n", line.c_str());
    int code = 0;
    if (!shots.finish()) code = 1;
    if (runner && !runner->passed()) code = 1;
    if (result.screenshotFailed) code = 1;
    return code;
}

}  // namespace pb
