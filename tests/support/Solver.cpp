/*
 * Holds the table of registered solvers and gives them eyes, ears and hands on a running engine.
 * What is seen comes from a recursive walk of the object tree that drops inactive branches and
 * graphics too faint to notice. Gestures become pointer calls in screen pixels with engine frames
 * run after each one, so the game handles every step before the next. The overloads that take an
 * object first turn it into a screen point and then use the pixel versions.
 */
#include "tests/support/Solver.h"

#include <map>

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace pb::test {

namespace {

// A function-local table: solvers register from static initialisers in any order.
std::map<std::string, Solver, std::less<>>& solvers() {
    // std::less<> lets findSolver search with a string_view without building a std::string.
    static std::map<std::string, Solver, std::less<>> table;
    return table;
}

// Faded below this, a child sees nothing.
constexpr float kSeenAlpha = 0.02f;

bool drawn(const Graphic& g) { return g.enabled() && g.drawColor().a >= kSeenAlpha; }

// A faint or missing graphic skips only the object itself and its children are still visited,
// while an inactive object ends the walk for its whole branch.
template <class T>
void collect(Object& o, std::vector<Sight>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.isWidget())
        if (const T* g = o.get<T>(); g && drawn(*g)) {
            Sight s{&o, nullptr, nullptr, o.worldRect()};
            // Must be decided at compile time: the two pointers differ in type, so the branch for
            // the other T would not compile.
            if constexpr (std::is_same_v<T, Image>)
                s.image = g;
            else
                s.text = g;
            out.push_back(s);
        }
    for (const auto& child : o.children()) collect<T>(*child, out);
}

}  // namespace

// False when the name was already taken; the new solver is then dropped.
bool registerSolver(std::string family, Solver solver) {
    return solvers().emplace(std::move(family), std::move(solver)).second;
}

// The pointer stays good when more solvers register, since a std::map does not move its elements
// on insertion.
const Solver* findSolver(std::string_view family) {
    const auto it = solvers().find(family);
    return it == solvers().end() ? nullptr : &it->second;
}

std::vector<std::string> solverFamilies() {
    std::vector<std::string> out;
    for (const auto& [name, solver] : solvers()) out.push_back(name);
    return out;
}

// An object without a Graphic counts as shown if it is active and its groups leave it visible.
bool isShown(const Object& o) {
    if (!o.activeInHierarchy() || effectiveAlpha(o) < kSeenAlpha) return false;
    const Graphic* g = o.get<Graphic>();
    return !g || drawn(*g);
}

std::vector<Sight> visibleImages(Object& root) {
    std::vector<Sight> out;
    collect<Image>(root, out);
    return out;
}

std::vector<Sight> visibleTexts(Object& root) {
    std::vector<Sight> out;
    collect<TextLabel>(root, out);
    return out;
}

std::string pictureKey(const Image& image) { return image.picture ? image.picture->key : std::string(); }

std::vector<Heard> heard(Engine& engine) {
    std::vector<Heard> out;
    if (const auto* device = dynamic_cast<const HeadlessAudioDevice*>(&engine.audio()))
        for (const auto& p : device->played()) out.push_back({p.clip, p.at});
    return out;
}

Vec2 screenPoint(Engine& engine, Vec2 worldPoint) {
    World& world = engine.world();
    const Vec3 at(worldPoint, 0);
    if (Camera* cam = Camera::main(world)) return cam->worldToScreen(at);
    return Camera::worldToScreen(at, Camera::defaultView(), screenOf(world));
}

Vec2 screenPoint(Engine& engine, const Object& o) {
    if (o.isWidget()) return screenPoint(engine, o.worldRect().center());
    World& world = engine.world();
    if (Camera* cam = Camera::main(world)) return cam->worldToScreen(o.position());
    return Camera::worldToScreen(o.position(), Camera::defaultView(), screenOf(world));
}

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame();
}

// Rounds to the nearest whole frame: with a step of 0.1, 0.28 s gives 2.8 + 0.5, cut to 3 frames,
// where plain truncation would give 2.
void seconds(Engine& engine, float s) { frames(engine, static_cast<int>(s / Clock::kHeadlessStep + 0.5f)); }

void tap(Engine& engine, Vec2 screenPx) {
    engine.pointerDown(screenPx);
    frames(engine);
    engine.pointerUp(screenPx);
    frames(engine);
}

void tap(Engine& engine, const Object& o) { tap(engine, screenPoint(engine, o)); }

// The last move already lands on the target, so the release adds no jump: four moves from x 0 to
// 100 go to 25, 50, 75 and 100.
void drag(Engine& engine, Vec2 fromPx, Vec2 ontoPx, int moves) {
    engine.pointerDown(fromPx);
    frames(engine);
    for (int i = 1; i <= moves; ++i) {
        engine.pointerMove(fromPx + (ontoPx - fromPx) * (static_cast<float>(i) / static_cast<float>(moves)));
        frames(engine);
    }
    engine.pointerUp(ontoPx);
    frames(engine);
}

// No points means no input at all, and a single point is a plain tap. Legs start at m = 1 because
// the previous leg, or the press, has already reached the corner: three points at four moves per
// leg make eight moves.
void dragPath(Engine& engine, const std::vector<Vec2>& pointsPx, int movesPerLeg) {
    if (pointsPx.empty()) return;
    engine.pointerDown(pointsPx.front());
    frames(engine);
    for (size_t i = 1; i < pointsPx.size(); ++i)
        for (int m = 1; m <= movesPerLeg; ++m) {
            const float t = static_cast<float>(m) / static_cast<float>(movesPerLeg);
            engine.pointerMove(pointsPx[i - 1] + (pointsPx[i] - pointsPx[i - 1]) * t);
            frames(engine);
        }
    engine.pointerUp(pointsPx.back());
    frames(engine);
}

}  // namespace pb::test
