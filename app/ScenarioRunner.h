// Plays a parsed scenario against a running engine, one frame at a time, so the same runner
// serves the headless loop, the window and tests. The front end calls beforeFrame() before
// each frame: it gives the input of that frame (taps and drags go through
// Engine::pointerDown/Move/Up, text through the event system, as SDL input would). After the
// frame is drawn (and, in a window, before it is presented, so screenshots can read it), it
// calls afterFrame(): lines that take no time (expectations, screenshots) run then, up to the
// next line that needs frames. beforeFrame() alone also works (tests without drawing).
//
//   a tap     press, one frame, release, one frame, at the object's screen position
//   a drag    press, ten moves (one frame each) from the first object to the second, release
//   type      a tap on the field, then the text in the next frame
//
// An object's screen position is the centre of its widget rect, or its position, through
// "Main Camera"; names are those of active objects (the first in scene order). Each press
// (of a tap, a drag and typing) must land where a person could press the object: on screen,
// visible and not covered (app/Tappable.h); otherwise its line fails. A line that
// fails (a missed expectation, an unknown name, a screenshot that cannot be written) ends the
// scenario: later lines usually build on it. The failure names the file the line was written
// in, and how it was reached when it came from a repeat or an include:
//   demo.scenario:12: expected text "Taps: 2" on "Counter" but saw "Taps: 1"
//   _routes/first_start_eng.scenario:3: cannot tap "EnglishButton": covered by "IntroMask"
//       (included from read_lm_eng.scenario:4)
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/Scenario.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace pb {

class ScenarioRunner {
public:
    // Writes the last drawn frame as PNG; false when it could not.
    using Screenshooter = std::function<bool(const std::filesystem::path&)>;

    // Has the pictures of what is on screen made meanwhile; headless, where nothing is drawn
    // between screenshots, it runs every few frames of a wait that a screenshot follows.
    using Warmer = std::function<void()>;
    // `log` is what `expect log` searches: it should have started recording before the engine.
    ScenarioRunner(Engine& engine, Scenario scenario, const log::Capture& log, std::filesystem::path shotsDir,
                   Screenshooter screenshot, Warmer warm = {});

    // True when a frame should run now (with this frame's input given); false once the scenario
    // is over, passed or failed.
    bool beforeFrame();
    // Runs the lines that take no time; finishes the scenario when none are left.
    void afterFrame();
    // Ends a scenario that the front end cannot run to its end (window closed, frame limit).
    void stop(const std::string& why);

    const std::string& fileName() const { return scenario_.fileName; }
    bool finished() const { return finished_; }
    // The line being played, as written, with where it is: for naming what a long frame did.
    std::string currentLine() const;
    bool passed() const { return finished_ && !failure_; }
    const std::optional<std::string>& failure() const { return failure_; }
    // Screenshots written so far, with their full paths.
    const std::vector<std::filesystem::path>& screenshots() const { return shots_; }
    // Time spent taking them: the measuring's own work, not the frames'.
    double screenshotSeconds() const { return screenshotSeconds_; }

private:
    using Step = std::function<void()>;

    // Starts lines until one has input for the coming frames (or none are left).
    void startLines();
    // Runs the line: instant lines finish here; timed ones queue their frame steps.
    void start(const ScenarioLine& line);
    void fail(const std::string& what);
    // "file:line" of the line, and how it was reached (" (round 2 of 5)"), for messages.
    std::string where(const ScenarioLine& line) const;
    static std::string context(const ScenarioLine& line);
    Object* find(const std::string& name, const char* command);
    Vec2 screenPoint(const Object& o);
    // Fails the line when a person could not press the object there.
    bool tappable(const Object& o, Vec2 at, const char* verb);
    void queueTap(Vec2 at);
    void queueDrag(Vec2 from, Vec2 onto);
    void expectText(const scenario::ExpectText& e);
    void expectField(const scenario::ExpectField& e);
    void screenshot(const scenario::Screenshot& s);
    // Whether the lines after the one being started reach a screenshot before any that takes frames.
    bool screenshotFollows() const;

    Engine& engine_;
    Scenario scenario_;
    const log::Capture& log_;
    std::filesystem::path shotsDir_;
    Screenshooter shoot_;
    double screenshotSeconds_ = 0;
    Warmer warm_;
    size_t next_ = 0;                     // the next line to start
    const ScenarioLine* line_ = nullptr;  // the line being played
    std::deque<Step> steps_;              // input for the coming frames, one step per frame
    bool finished_ = false;
    std::optional<std::string> failure_;
    std::vector<std::filesystem::path> shots_;
};

}  // namespace pb
