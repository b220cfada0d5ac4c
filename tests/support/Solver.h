// Quest solvers: one per quest family, each playing a quest copy as a child would, by looking at
// what is drawn (pictures, uv rects, tints, texts, positions, sizes, what is shown) and acting
// through the pointer only. A solver never calls handlers, writes fields, or reads tags, win
// flags or other component state to decide what to do.
//
//   SolveResult solveJigsaw(Engine& engine, Object& questRoot) {
//       for (const Sight& s : visibleImages(questRoot)) ...
//       drag(engine, screenPoint(engine, piece), screenPoint(engine, target));
//       return {};                       // done: the driver waits for the win prompt
//   }
//   PB_REGISTER_SOLVER("jigsaw", solveJigsaw);
//
// Solvers live beside their family's tests (tests/quests/<family>/<Name>Solver.cpp); the
// play-through builds every one of them and looks them up by the family names of the quest plays.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pb {
class Engine;
class Image;
class Object;
class TextLabel;
}  // namespace pb

namespace pb::test {

// Empty when the solver did all a child would do; else why it gave up.
struct SolveResult {
    std::optional<std::string> gaveUp;
    bool ok() const { return !gaveUp; }
};

using Solver = std::function<SolveResult(Engine& engine, Object& questRoot)>;

// The registry, by family name. Registering a name twice keeps the first.
bool registerSolver(std::string family, Solver solver);
const Solver* findSolver(std::string_view family);
std::vector<std::string> solverFamilies();

#define PB_SOLVER_CONCAT2(a, b) a##b
#define PB_SOLVER_CONCAT(a, b) PB_SOLVER_CONCAT2(a, b)
#define PB_REGISTER_SOLVER(family, fn) \
    static const bool PB_SOLVER_CONCAT(pbSolverRegistered, __LINE__) = ::pb::test::registerSolver(family, fn)

// ---- what a child sees

// Shown: active, and not faded out by its colour or its widget groups.
bool isShown(const Object& o);

// A shown picture or text under the root (the root included), in drawing order (parents before
// children, earlier siblings first), with its rect in world units.
struct Sight {
    Object* object = nullptr;
    const Image* image = nullptr;     // set for pictures
    const TextLabel* text = nullptr;  // set for texts
    Rect rect;
    Vec2 centre() const { return rect.center(); }
};
std::vector<Sight> visibleImages(Object& root);
std::vector<Sight> visibleTexts(Object& root);
// The picture's key, "" for an image without one.
std::string pictureKey(const Image& image);

// ---- what a child hears

// A clip that started to sound: its key and when, in seconds of the audio device's clock.
struct Heard {
    std::string clip;
    double at = 0;
};
// Everything heard so far, in order; empty on a device that keeps no record (headless runs keep one).
std::vector<Heard> heard(Engine& engine);

// ---- what a child does, each step followed by frames as if the input came between them

// Screen pixels (origin lower-left, y up) of an object's centre, or of a world point.
Vec2 screenPoint(Engine& engine, const Object& o);
Vec2 screenPoint(Engine& engine, Vec2 worldPoint);
void frames(Engine& engine, int n = 1);
void seconds(Engine& engine, float s);
// Press, one frame, release, one frame.
void tap(Engine& engine, Vec2 screenPx);
void tap(Engine& engine, const Object& o);
// Press, `moves` moves one frame apart along the straight line, release, one frame each.
void drag(Engine& engine, Vec2 fromPx, Vec2 ontoPx, int moves = 10);
// Press at the first point, `movesPerLeg` moves one frame apart along each leg to the next
// point, release at the last one (a finger tracing a line with corners).
void dragPath(Engine& engine, const std::vector<Vec2>& pointsPx, int movesPerLeg = 4);

}  // namespace pb::test
