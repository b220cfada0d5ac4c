// The shadow quests as a child solves them: every figure has a shadow of the same picture drawn
// dark, and the figure goes onto that shadow. A figure that can be dragged is dragged there; one
// that stays where it was when dragged (the line-connecting quest, whose figures are buttons) is
// tapped, and then its shadow, to draw the line between them.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kRounds = 3;          // tries per figure before giving up
constexpr float kLookFirst = 1.2f;  // the figures can be dragged 1 s after the start
constexpr int kSettleFrames = 6;    // after each drop, for the snap
constexpr float kDarkness = 0.35f;  // a tint this dark is a shadow

bool dark(const Image& i) { return std::max({i.color.r, i.color.g, i.color.b}) < kDarkness; }
bool plain(const Image& i) { return std::min({i.color.r, i.color.g, i.color.b}) > 0.9f; }

bool near(Vec2 a, Vec2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

struct Pair {
    Object* figure;
    Object* shadow;
};

// A picture shown once plainly and once dark: the plain one is the figure.
std::vector<Pair> look(Object& root) {
    std::map<std::string, std::vector<Sight>> plainOf, darkOf;
    for (const Sight& s : visibleImages(root)) {
        const std::string key = pictureKey(*s.image);
        if (key.empty()) continue;
        if (dark(*s.image)) darkOf[key].push_back(s);
        if (plain(*s.image)) plainOf[key].push_back(s);
    }
    std::vector<Pair> out;
    for (auto& [key, shadows] : darkOf) {
        const auto figures = plainOf.find(key);
        if (shadows.size() != 1 || figures == plainOf.end() || figures->second.size() != 1) continue;
        out.push_back({figures->second.front().object, shadows.front().object});
    }
    return out;
}

float tolerance(const Pair& p) {
    const Vec2 size = p.shadow->worldRect().size;
    return std::min(size.x, size.y) / 4;
}

bool onItsShadow(const Pair& p) {
    return near(p.figure->worldRect().center(), p.shadow->worldRect().center(), tolerance(p));
}

SolveResult solveShadows(Engine& engine, Object& root) {
    std::vector<Pair> todo = look(root);
    if (todo.empty()) return {"no figure with a shadow of its own in sight"};
    const size_t total = todo.size();
    seconds(engine, kLookFirst);
    for (int round = 0; round < kRounds && !todo.empty(); ++round) {
        std::erase_if(todo, [&](const Pair& p) {
            if (onItsShadow(p)) return true;
            const Vec2 from = p.figure->worldRect().center();
            drag(engine, screenPoint(engine, *p.figure), screenPoint(engine, *p.shadow));
            frames(engine, kSettleFrames);
            if (onItsShadow(p)) return true;
            if (!near(p.figure->worldRect().center(), from, 1)) return false;
            // It does not move: connect it with a line.
            tap(engine, *p.figure);
            tap(engine, *p.shadow);
            return true;
        });
    }
    if (!todo.empty()) return {fmt::format("{} of {} figures would not stay on their shadows", todo.size(), total)};
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("shadows", solveShadows);

}  // namespace pb::test
