// Engine: the headless heart of the program. Owns the world and the modules beside it and
// runs one frame in the fixed order the game relies on:
//   input events -> trigger notifications -> first runs -> per-frame calls -> timed sequences
//   -> tweens -> delayed destroys and scene loads -> (the front end renders)
// The desktop front end and the test harness both drive this class; only their input
// sources, audio devices and URL openers differ.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/core/Random.h"
#include "platform/core/UrlOpener.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/speech/SpeechWorker.h"
#include "platform/store/Settings.h"
#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"
#include "platform/time/Tween.h"
#include "platform/ui/Display.h"
#include "platform/ui/Screen.h"

namespace pb {

struct EngineOptions {
    std::vector<std::filesystem::path> contentRoots;
    std::string buildTable = "build";   // a file key in the content roots; may be absent
    std::filesystem::path settingsFile;  // empty: the user's data folder
    uint64_t seed = 1;
    std::unique_ptr<AudioDevice> audio;  // empty: the headless device
    std::unique_ptr<UrlOpener> urls;     // empty: a recording opener
    std::unique_ptr<SpeechWorker> speech;  // empty: nothing is spoken at run time
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    Clock& clock() { return clock_; }
    Scheduler& sequences() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Physics2D& physics() { return physics_; }
    EventSystem& events() { return events_; }
    AudioDevice& audio() { return *audio_; }
    AudioMixer& mixer() { return mixer_; }
    Settings& settings() { return settings_; }
    ResourceStore& resources() { return resources_; }
    SceneLoader& loader() { return loader_; }
    SceneManager& scenes() { return *scenes_; }
    Random& random() { return random_; }
    UrlOpener& urls() { return *urls_; }
    SpeechWorker* speech() { return speech_.get(); }
    Screen& screen() { return screen_; }
    Display& display() { return display_; }
    uint64_t frameCount() const { return clock_.frame(); }

    // Pointer input in screen pixels (origin lower-left, y up); delivered at once, which is
    // the start of the next frame's work.
    void pointerDown(Vec2 screenPx);
    void pointerMove(Vec2 screenPx);
    void pointerUp(Vec2 screenPx);

    // Runs one frame of `dt` seconds (the fixed headless step by default).
    void frame(float dt = Clock::kHeadlessStep);

    // The window went out of sight (minimised, hidden, the app sent to the background) or came
    // back. While hidden the world stands still: frame() runs nothing, so the clock, timed
    // sequences, tweens and every timer (the quest timer's) wait, and the audio device holds
    // narration, music and voices where they are; all of it goes on from there when shown.
    void setHidden(bool hidden);
    bool hidden() const { return hidden_; }

private:
    Vec2 toWorld(Vec2 screenPx);

    // The world is declared first so that it outlives every module that refers to it.
    World world_;
    Clock clock_;
    Scheduler scheduler_;
    Tweens tweens_;
    Physics2D physics_;
    EventSystem events_;
    Screen screen_;
    Display display_;
    Random random_;
    Settings settings_;
    ResourceStore resources_;
    SceneLoader loader_;
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<SpeechWorker> speech_;
    std::unique_ptr<SceneManager> scenes_;
    bool hidden_ = false;
};

}  // namespace pb
