// The headless harness every test shares: an engine on the fixed 1/30 s clock with a settings
// file in a fresh temporary folder, scene and template fixtures from small JSON strings,
// pointer scripting through the real input path, the captured log and the record of what
// played.
//
//   Harness h;
//   h.scene(R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}, ...]})");
//   h.tap("StartButton");
//   h.seconds(1.5f);
//   EXPECT_TRUE(h.log().contains("pressed"));
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/UrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace pb::test {

// A folder removed (with its contents) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What a shell command line prints on its standard output (the program run as a user runs it).
std::string commandOutput(const std::string& line);

struct HarnessOptions {
    std::vector<std::filesystem::path> contentRoots;  // default: tests/data
    uint64_t seed = 1;
    // Settings file; empty: settings.db in the harness's temporary folder. Reuse a path to
    // see what an earlier run stored.
    std::filesystem::path settingsFile;
    // A SpeechWorker, so that saving a name speaks it (engine().speech()); without one the
    // quests say their instructions alone.
    bool speech = false;
};

class Harness {
public:
    Harness();
    explicit Harness(HarnessOptions options);
    ~Harness();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    log::Capture& log() { return log_; }
    HeadlessAudioDevice& audio() { return *audio_; }
    RecordingUrlOpener& urls() { return *urls_; }
    const std::filesystem::path& dataDir() const { return temp_.path(); }

    // Fixtures. A scene from JSON text joins the world at once (creation hooks run); a bad
    // fixture fails the test with the loader's message. A camera named "Main Camera" is added
    // when the fixture has none, so pointer scripting works on every fixture.
    std::vector<Object*> scene(std::string_view json);
    std::shared_ptr<Template> templ(std::string_view json);
    // The active object of that name; fails the test when there is none.
    Object& get(std::string_view name);

    // Time, in frames of 1/30 s.
    void frames(int n = 1);
    void seconds(float s);

    // The pointer, in screen pixels (origin lower-left, y up). Each step is followed by a frame,
    // as if the input arrived between frames.
    Vec2 screenPoint(const Object& o);
    void press(Vec2 px);
    void move(Vec2 px);
    void release(Vec2 px);
    void tapAt(Vec2 px);
    void tap(const Object& o);
    void tap(std::string_view name) { tap(get(name)); }
    // Press, move along the points in `steps` moves per leg, release at the last point.
    void dragPath(const std::vector<Vec2>& points, int stepsPerLeg = 4);
    void drag(const Object& from, const Object& onto, int steps = 8);
    void drag(std::string_view from, std::string_view onto) { drag(get(from), get(onto)); }

    // Clip keys played so far, in order.
    std::vector<std::string> playedClips() const;

private:
    TempDir temp_;
    log::Capture log_;
    HeadlessAudioDevice* audio_ = nullptr;
    RecordingUrlOpener* urls_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pb::test
