/*
 * Wires the world to its modules, passes pointer input on and advances everything one frame at a
 * time. Modules are found through the world, which keeps plain pointers to them, so the destructor
 * empties the scene before the members go. Input acts at once, between frames; frame() then runs
 * its phases in a fixed order, or nothing while hidden.
 */
#include "platform/engine/Engine.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Picture.h"

namespace pb {

namespace {
std::filesystem::path settingsPathOr(const std::filesystem::path& p) { return p.empty() ? defaultSettingsPath() : p; }

BuildTable loadBuildTable(ResourceStore& store, const std::string& key) {
    // For the key "build", build.json is tried first, then build itself. With neither, or with one
    // that fails to load, the table is empty and the engine still starts.
    auto file = store.resolve(key + ".json");
    if (!file) file = store.resolve(key);
    if (!file) {
        log::info("no build table \"{}\" in the content folders; no scene can be loaded by index or name", key);
        return {};
    }
    auto table = BuildTable::fromFile(*file);
    if (!table) return {};  // the loader has logged why
    return std::move(table.value);
}
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(&world_),
      scheduler_(world_, clock_),
      tweens_(world_),
      physics_(world_),
      events_(world_),
      random_(options.seed),
      settings_(settingsPathOr(options.settingsFile)),
      resources_(std::move(options.contentRoots)),
      loader_(resources_),
      audio_(options.audio ? std::move(options.audio) : std::make_unique<HeadlessAudioDevice>()),
      urls_(options.urls ? std::move(options.urls) : std::make_unique<RecordingUrlOpener>()),
      speech_(std::move(options.speech)) {
    world_.provide<Screen>(&screen_);
    world_.provide<Display>(&display_);
    world_.provide<Random>(&random_);
    world_.provide<Settings>(&settings_);
    world_.provide<ResourceStore>(&resources_);
    world_.provide<AudioDevice>(audio_.get());
    world_.provide<AudioMixer>(&mixer_);
    world_.provide<UrlOpener>(urls_.get());
    // Without a worker nothing is registered, so looking up SpeechWorker gives null.
    if (speech_) world_.provide<SpeechWorker>(speech_.get());
    resources_.registerLoader<Picture>({".png", ".svg"}, [](const std::filesystem::path& p) { return readPictureFile(p); });
    resources_.registerLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& p) { return loadAudioClip(p); });
    scenes_ = std::make_unique<SceneManager>(world_, resources_, loadBuildTable(resources_, options.buildTable));
}

Engine::~Engine() {
    // Scene objects go first, while every module they talk to in their hooks still exists.
    scenes_.reset();
    world_.destroySceneObjects();
    // Objects kept across loads are still roots here; they are listed first because destroy()
    // erases from roots().
    std::vector<Object*> kept;
    for (auto& r : world_.roots()) kept.push_back(r.get());
    for (Object* o : kept) world_.destroy(o);
    world_.endFrame();
}

Vec2 Engine::toWorld(Vec2 screenPx) { return events_.screenToWorld(screenPx).xy(); }

void Engine::pointerDown(Vec2 screenPx) {
    events_.pointerDown(screenPx);
    physics_.pointerPressed(toWorld(screenPx));
}

void Engine::pointerMove(Vec2 screenPx) { events_.pointerMove(screenPx); }

void Engine::pointerUp(Vec2 screenPx) {
    events_.pointerUp(screenPx);
    physics_.pointerReleased(toWorld(screenPx));
}

void Engine::setHidden(bool hidden) {
    // Repeated calls with the same state do not reach the audio device.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    audio_->pause(hidden);
    log::info(hidden ? "the window is out of sight: the book holds still" : "the window is back: the book goes on");
}

void Engine::frame(float dt) {
    // Leaving before beginFrame() keeps the clock still. Objects destroyed meanwhile are freed by
    // the next shown frame, as endFrame() is skipped too.
    if (hidden_) return;
    clock_.beginFrame(dt);
    physics_.step();
    // First runs precede runFrame(), so a component can get onFirstRun and its first onFrame in
    // the same frame.
    world_.runFirstRuns();
    world_.runFrame();
    scheduler_.step();
    tweens_.step(dt);
    world_.advanceDelayedDestroys(dt);
    scenes_->applyPendingLoad();
    audio_->advance(dt);
    events_.endFrame();
    // Last, because earlier phases may still hold pointers to objects destroyed in this frame.
    world_.endFrame();
}

}  // namespace pb
