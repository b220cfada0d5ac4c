/*
 * Plays a parsed scenario against the engine, at most one queued step per frame. Starting a line
 * either checks something at once or fills steps_ with input for the coming frames; beforeFrame
 * runs the next step, and afterFrame starts the following lines once the queue is empty. So an
 * expectation after a tap is checked at the end of the frame that got the pointer up. The first
 * failure is kept in failure_ and ends the run, as does running out of lines; finished_ then makes
 * further calls do nothing.
 */
#include "app/ScenarioRunner.h"

#include <chrono>

#include <fmt/format.h>

#include <system_error>

#include "app/Tappable.h"
#include "app/ValueMatch.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace pb {

namespace {

constexpr int kDragMoves = 10;

// Joins the lambdas passed to std::visit into one object with all their call operators. A command
// type that none of them accepts does not compile.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Quoted for messages; the scenario's own escapes, so the text can be pasted back.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Scenario scenario, const log::Capture& log,
                               std::filesystem::path shotsDir, Screenshooter screenshot, Warmer warm)
    : engine_(engine),
      scenario_(std::move(scenario)),
      log_(log),
      shotsDir_(std::move(shotsDir)),
      shoot_(std::move(screenshot)),
      warm_(std::move(warm)) {}

// Starts lines until one queues steps, one fails or none are left. Expectations, screenshots and a
// wait of 0 frames queue nothing, so several can pass in one call. next_ moves on before start()
// runs, because screenshotFollows() looks from there.
void ScenarioRunner::startLines() {
    while (steps_.empty() && !failure_ && next_ < scenario_.lines.size()) {
        line_ = &scenario_.lines[next_++];
        start(*line_);
    }
}

// Returns true when a step was run and the scenario goes on. False means it is over: finished
// earlier, failed, or nothing left to run.
bool ScenarioRunner::beforeFrame() {
    if (finished_) return false;
    startLines();
    bool gaveInput = false;
    if (!failure_ && !steps_.empty()) {
        // Taken off the queue before it runs, so after a line's last step afterFrame() finds the
        // queue empty and moves on.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        gaveInput = true;
    }
    if (failure_ || !gaveInput) {
        finished_ = true;
        steps_.clear();
        return false;
    }
    return true;
}

// Starting the next lines here and not in the next beforeFrame() lets checks and screenshots see
// the frame just made, and lets a scenario end without an extra frame.
void ScenarioRunner::afterFrame() {
    if (finished_) return;
    startLines();
    if (failure_ || steps_.empty()) {
        finished_ = true;
        steps_.clear();
    }
}

void ScenarioRunner::stop(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    // With steps still queued, the line in progress is the one cut short; otherwise it is the next
    // one not yet started.
    const ScenarioLine* at = !steps_.empty()                  ? line_
                             : next_ < scenario_.lines.size() ? &scenario_.lines[next_]
                                                              : nullptr;
    if (!at) return;  // every line had run: nothing was cut short
    // Texts from the scenario and the scene reach a terminal: no control byte gets through.
    failure_ = log::printable(fmt::format("{}: {} before this line was done: {}{}", where(*at), why, at->source, context(*at)));
    steps_.clear();
}

// Tells whether a screenshot comes next with nothing but expectations before it. With wait, wait,
// screenshot it is false during the first wait and true during the second.
bool ScenarioRunner::screenshotFollows() const {
    for (size_t i = next_; i < scenario_.lines.size(); ++i) {
        const scenario::Command& c = scenario_.lines[i].command;
        if (std::holds_alternative<scenario::Screenshot>(c)) return true;
        const bool instant = std::holds_alternative<scenario::ExpectActive>(c) ||
                             std::holds_alternative<scenario::ExpectHidden>(c) ||
                             std::holds_alternative<scenario::ExpectText>(c) ||
                             std::holds_alternative<scenario::ExpectField>(c) ||
                             std::holds_alternative<scenario::ExpectLog>(c);
        if (!instant) return false;
    }
    return false;
}

// Keeps the first failure; later ones are ignored, since they may just follow from it.
void ScenarioRunner::fail(const std::string& what) {
    if (failure_) return;
    failure_ = log::printable(line_ ? fmt::format("{}: {}{}", where(*line_), what, context(*line_))
                                    : fmt::format("{}:0: {}", scenario_.fileName, what));
}

std::string ScenarioRunner::where(const ScenarioLine& line) const {
    return fmt::format("{}:{}", line.file.empty() ? scenario_.fileName : line.file, line.number);
}

std::string ScenarioRunner::currentLine() const {
    return line_ ? fmt::format("{} \"{}\"", where(*line_), line_->source) : "";
}

std::string ScenarioRunner::context(const ScenarioLine& line) {
    return line.context.empty() ? "" : " (" + line.context + ")";
}

// On null the failure is already recorded, so callers simply return.
Object* ScenarioRunner::find(const std::string& name, const char* command) {
    Object* o = engine_.world().find(name);
    if (!o) fail(fmt::format("{}: no active object named {}", command, quote(name)));
    return o;
}

bool ScenarioRunner::tappable(const Object& o, Vec2 at, const char* verb) {
    const std::optional<std::string> why = whyNotTappable(engine_, o, at);
    if (why) fail(fmt::format("cannot {} {}: {}", verb, quote(o.name()), *why));
    return !why;
}

// A widget is aimed at by the centre of its rectangle, another object by its position. Without a
// main camera the default view is used, so a point still comes out.
Vec2 ScenarioRunner::screenPoint(const Object& o) {
    const Vec3 centre = o.isWidget() ? Vec3(o.worldRect().center(), 0) : o.position();
    World& world = engine_.world();
    if (Camera* cam = Camera::main(world)) return cam->worldToScreen(centre);
    return Camera::worldToScreen(centre, Camera::defaultView(), screenOf(world));
}

// Down and up are separate steps and so fall in separate frames. The point is fixed when the line
// starts; an object that moves in between is not followed.
void ScenarioRunner::queueTap(Vec2 at) {
    steps_.push_back([this, at] { engine_.pointerDown(at); });
    steps_.push_back([this, at] { engine_.pointerUp(at); });
}

// Takes 12 frames: pointer down, 10 moves and pointer up.
void ScenarioRunner::queueDrag(Vec2 from, Vec2 onto) {
    steps_.push_back([this, from] { engine_.pointerDown(from); });
    for (int i = 1; i <= kDragMoves; ++i) {
        // The cast prevents an integer division, which would give 0 until the last move. From x
        // 100 to x 200 the moves go to 110, 120 and so on up to 200.
        const Vec2 p = from + (onto - from) * (static_cast<float>(i) / kDragMoves);
        steps_.push_back([this, p] { engine_.pointerMove(p); });
    }
    steps_.push_back([this, onto] { engine_.pointerUp(onto); });
}

void ScenarioRunner::start(const ScenarioLine& line) {
    std::visit(
        Overload{
            [&](const scenario::Wait& w) {
                // A picture being decoded when the screenshot comes is waited for.
                constexpr int kWarmEvery = 8;
                // With a warmer set and a screenshot ahead, it is called in every eighth frame
                // from the first on: a wait of 20 frames calls it at 0, 8 and 16. Otherwise the
                // steps are empty and just let frames pass.
                const bool warm = warm_ && screenshotFollows();
                for (int i = 0; i < w.frames; ++i)
                    steps_.push_back(warm && i % kWarmEvery == 0 ? Step([this] { warm_(); }) : Step([] {}));
            },
            [&](const scenario::Tap& t) {
                Object* o = find(t.name, "tap");
                if (!o) return;
                const Vec2 at = screenPoint(*o);
                if (tappable(*o, at, "tap")) queueTap(at);
            },
            [&](const scenario::Drag& d) {
                Object* from = find(d.from, "drag");
                Object* onto = from ? find(d.onto, "drag") : nullptr;
                if (!from || !onto) return;
                const Vec2 at = screenPoint(*from);
                // The start must be tappable, while the target needs only to be active, as the
                // pointer is not pressed there.
                if (tappable(*from, at, "drag")) queueDrag(at, screenPoint(*onto));
            },
            [&](const scenario::Type& t) {
                Object* o = find(t.name, "type");
                if (!o) return;
                const Vec2 at = screenPoint(*o);
                if (!tappable(*o, at, "type into")) return;
                queueTap(at);
                Ref<Object> target(o);
                // Runs in the frame after the pointer up, since focus can be judged only once the
                // tap has gone through. The target may be gone by then, so it is fetched again and
                // tested for null.
                steps_.push_back([this, target, t] {
                    InputField* f = engine_.events().focusedField();
                    Object* fo = f ? &f->object() : nullptr;
                    Object* o = target.get();
                    // The focused field may be the named object itself, lie below it or lie above
                    // it, so a scenario can name a field's container or a part of it.
                    if (!o || !fo || (fo != o && !o->isAncestorOf(*fo) && !fo->isAncestorOf(*o))) {
                        fail(fmt::format("expected the tap to focus the input field {} but saw {}", quote(t.name),
                                         fo ? "the field " + quote(fo->name()) + " focused" : "no field focused"));
                        return;
                    }
                    engine_.events().typeText(t.text);
                });
            },
            [&](const scenario::ExpectActive& e) {
                if (!engine_.world().find(e.name))
                    fail(fmt::format("expected {} active but saw no active object of that name", quote(e.name)));
            },
            [&](const scenario::ExpectHidden& e) {
                if (engine_.world().find(e.name))
                    fail(fmt::format("expected no active object named {} but saw one", quote(e.name)));
            },
            [&](const scenario::ExpectText& e) { expectText(e); },
            [&](const scenario::ExpectField& e) { expectField(e); },
            [&](const scenario::ExpectLog& e) {
                if (log_.contains(e.text)) return;
                const auto& lines = log_.lines();
                fail(fmt::format("expected the log line {} but saw {}", quote(e.text),
                                 lines.empty() ? std::string("no log lines")
                                               : "no such line (the last was " + quote(lines.back().text) + ")"));
            },
            [&](const scenario::Screenshot& s) { screenshot(s); },
        },
        line.command);
}

// Compares with the first label found on the object or below it, and the text must match exactly.
void ScenarioRunner::expectText(const scenario::ExpectText& e) {
    const std::string expected = fmt::format("expected text {} on {}", quote(e.text), quote(e.name));
    Object* o = engine_.world().find(e.name);
    if (!o) return fail(expected + " but saw no active object of that name");
    const TextLabel* label = o->getInChildren<TextLabel>();
    if (!label) return fail(expected + " but saw no text label on it or below it");
    if (label->text != e.text) fail(fmt::format("{} but saw {}", expected, quote(label->text)));
}

void ScenarioRunner::expectField(const scenario::ExpectField& e) {
    const std::string expected = fmt::format("expected {}.{} = {} on {}", e.component, e.field, e.value, quote(e.name));
    Object* o = engine_.world().find(e.name);
    if (!o) return fail(expected + " but saw no active object of that name");
    const ClassInfo* wanted = Registry::instance().find(e.component);
    for (const auto& c : o->components()) {
        // Objects of derived classes count too, so a scenario can name a base class.
        if (!wanted || !c->classInfo().isA(*wanted)) continue;
        const FieldInfo* f = c->classInfo().field(e.field);
        if (!f) continue;
        const std::string shown = f->show(*c);
        if (!sameShownValue(e.value, shown)) fail(fmt::format("{} but saw {}", expected, shown));
        // The first component that matches and has the field decides; a second one of the same
        // class is not looked at.
        return;
    }
    fail(fmt::format("{} but saw no {} on it", expected, e.component));
}

void ScenarioRunner::screenshot(const scenario::Screenshot& s) {
    const std::filesystem::path file = shotsDir_ / s.file;
    std::error_code ec;
    // Uses the error code form, so a failure does not throw. It skips the shot and its reason goes
    // into the message.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const auto started = std::chrono::steady_clock::now();
    const bool shot = shoot_ && !ec && shoot_(file);
    // Adds the time of failed attempts too, but not that of creating the folder.
    screenshotSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!shot) {
        fail(fmt::format("could not write the screenshot {}{}", file.string(), ec ? " (" + ec.message() + ")" : ""));
        return;
    }
    // Reached after a successful shot only, so the list names no file that failed to be written.
    shots_.push_back(file);
}

}  // namespace pb
