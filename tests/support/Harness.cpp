/*
 * Runs the engine without a screen or speakers for tests. The constructor builds an Engine around
 * a recording audio device and URL opener, keeping plain pointers to both so that tests can read
 * what they recorded. Fixtures are parsed by the engine's own loader and joined to its world. Time
 * moves only through frames(), and the pointer calls each end in one, so input and its effects
 * follow a fixed order.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/ui/Camera.h"

namespace pb::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // The process id keeps parallel test programs apart, and the counter keeps folders within one
    // program apart.
    static std::atomic<int> counter{0};
    const auto base = fs::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        path_ = base / ("pb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // create_directory() returns false for a folder that already exists, so a leftover name is
        // skipped and the next number tried. After 1002 failed tries the loop throws.
        if (fs::create_directory(path_, ec)) return;
        if (attempt > 1000) throw std::runtime_error("cannot make a temporary folder in " + base.string());
    }
}

TempDir::~TempDir() {
    // The error code overload reports failure without throwing a filesystem error, which a
    // destructor must not let out.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Gives an empty string when the command cannot be started; the exit status is not passed on.
std::string commandOutput(const std::string& line) {
    std::string out;
    FILE* p = popen(line.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), p)) > 0;) out.append(buffer.data(), n);
    pclose(p);
    return out;
}

Harness::Harness() : Harness(HarnessOptions{}) {}

Harness::Harness(HarnessOptions options) {
    log::setConsole(false);
    EngineOptions eo;
    eo.contentRoots = options.contentRoots.empty() ? std::vector<fs::path>{PB_TEST_DATA} : options.contentRoots;
    eo.seed = options.seed;
    eo.settingsFile = options.settingsFile.empty() ? temp_.path() / "settings.db" : options.settingsFile;
    auto audio = std::make_unique<HeadlessAudioDevice>();
    // The pointer is taken before ownership moves to the engine, so it is valid only as long as
    // engine_ is.
    audio_ = audio.get();
    eo.audio = std::move(audio);
    auto urls = std::make_unique<RecordingUrlOpener>();
    urls_ = urls.get();
    eo.urls = std::move(urls);
    if (options.speech) eo.speech = std::make_unique<SpeechWorker>();
    engine_ = std::make_unique<Engine>(std::move(eo));
}

Harness::~Harness() {
    // The engine goes first, while console logging is still off and the temporary folder with its
    // settings file still exists.
    engine_.reset();
    log::setConsole(true);
}

std::vector<Object*> Harness::scene(std::string_view json) {
    auto loaded = engine_->loader().parseScene(json, "fixture.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    std::vector<Object*> roots;
    bool hasCamera = world().find("Main Camera") != nullptr;
    for (auto& r : loaded.value) {
        // Root pointers are collected before attachRoots() takes over the list that owns them.
        roots.push_back(r.get());
        if (r->name() == "Main Camera") hasCamera = true;
    }
    if (!hasCamera) world().create("Main Camera")->add<Camera>();
    world().attachRoots(std::move(loaded.value));
    return roots;
}

std::shared_ptr<Template> Harness::templ(std::string_view json) {
    auto loaded = engine_->loader().parseTemplate(json, "fixture-template.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.value;
}

Object& Harness::get(std::string_view name) {
    Object* o = world().find(name);
    if (!o) {
        ADD_FAILURE() << "no active object named \"" << name << "\"";
        // A reference must be returned even after the failure is recorded, so this one object
        // serves every failed lookup.
        static Object missing("missing");
        return missing;
    }
    return *o;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame();
}

void Harness::seconds(float s) {
    // Whole frames, rounded to the nearest: 1.5 s is 45 frames.
    frames(static_cast<int>(s / Clock::kHeadlessStep + 0.5f));
}

Vec2 Harness::screenPoint(const Object& o) {
    // A widget is aimed at by the middle of its world rectangle, which need not be its position.
    const Vec3 centre = o.isWidget() ? Vec3(o.worldRect().center(), 0) : o.position();
    if (Camera* cam = Camera::main(world())) return cam->worldToScreen(centre);
    return Camera::worldToScreen(centre, Camera::defaultView(), screenOf(world()));
}

void Harness::press(Vec2 px) {
    engine_->pointerDown(px);
    frames(1);
}

void Harness::move(Vec2 px) {
    engine_->pointerMove(px);
    frames(1);
}

void Harness::release(Vec2 px) {
    engine_->pointerUp(px);
    frames(1);
}

void Harness::tapAt(Vec2 px) {
    press(px);
    release(px);
}

void Harness::tap(const Object& o) { tapAt(screenPoint(o)); }

void Harness::dragPath(const std::vector<Vec2>& points, int stepsPerLeg) {
    if (points.empty()) return;
    press(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        for (int s = 1; s <= stepsPerLeg; ++s) {
            // With 4 steps per leg, t is 0.25, 0.5, 0.75 and 1, so each leg ends exactly on its
            // point.
            const float t = static_cast<float>(s) / static_cast<float>(stepsPerLeg);
            move(points[i - 1] + (points[i] - points[i - 1]) * t);
        }
    release(points.back());
}

void Harness::drag(const Object& from, const Object& onto, int steps) {
    dragPath({screenPoint(from), screenPoint(onto)}, steps);
}

std::vector<std::string> Harness::playedClips() const {
    std::vector<std::string> out;
    for (const auto& p : audio_->played()) out.push_back(p.clip);
    return out;
}

}  // namespace pb::test
