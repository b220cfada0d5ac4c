// The maze as a child solves it: the maze is a picture of square tiles, walls and corridors;
// the hand of the hint points at the one to lead (the cursor), and the corridor is the kind of
// tile it stands on. The goal is the other picture standing on a corridor. The finger leads the
// cursor from tile to tile along the corridors to the goal, never into a dead end.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMovesPerTile = 4;
constexpr int kSettleFrames = 6;

bool square(const Rect& r) { return r.size.x > 0 && std::abs(r.size.x - r.size.y) < r.size.x / 100; }

bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

// Equal square pictures, at least three of a kind: the tiles of the maze, by picture.
std::map<std::string, std::vector<Sight>> tileKinds(const std::vector<Sight>& shown) {
    std::map<std::tuple<std::string, int>, std::vector<Sight>> alike;
    for (const Sight& s : shown)
        if (square(s.rect)) alike[{pictureKey(*s.image), int(std::lround(s.rect.size.x * 1000))}].push_back(s);
    std::map<std::string, std::vector<Sight>> out;
    for (auto& [what, group] : alike)
        if (group.size() >= 3) out[std::get<0>(what)] = group;
    return out;
}

std::optional<size_t> tileUnder(const std::vector<Sight>& tiles, Vec2 at) {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].rect.contains(at)) return i;
    return std::nullopt;
}

// The tiles from `from` to `to`, both included, through tiles that share a side.
std::vector<size_t> route(const std::vector<Sight>& tiles, size_t from, size_t to) {
    const float side = tiles.front().rect.size.x, slack = side / 10;
    const auto neighbours = [&](size_t a, size_t b) {
        const Vec2 d = tiles[b].centre() - tiles[a].centre();
        return (near(std::abs(d.x), side, slack) && near(d.y, 0, slack)) ||
               (near(std::abs(d.y), side, slack) && near(d.x, 0, slack));
    };
    std::vector<std::optional<size_t>> came(tiles.size());
    std::deque<size_t> open{from};
    came[from] = from;
    while (!open.empty()) {
        const size_t a = open.front();
        open.pop_front();
        for (size_t b = 0; b < tiles.size(); ++b)
            if (!came[b] && neighbours(a, b)) {
                came[b] = a;
                open.push_back(b);
            }
    }
    if (!came[to]) return {};
    std::vector<size_t> way{to};
    while (way.back() != from) way.push_back(*came[way.back()]);
    std::reverse(way.begin(), way.end());
    return way;
}

SolveResult solveMaze(Engine& engine, Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    const auto hint = std::find_if(shown.begin(), shown.end(), [](const Sight& s) {
        return pictureKey(*s.image).find("tap_hint") != std::string::npos;
    });
    if (hint == shown.end()) return {"no hand pointing at what to lead"};
    const auto kinds = tileKinds(shown);
    const auto isTile = [&](const Sight& s) {
        for (const auto& [key, group] : kinds)
            for (const Sight& t : group)
                if (t.object == s.object) return true;
        return false;
    };

    // What the hand points at: the nearest picture that is not a tile.
    const Sight* cursor = nullptr;
    const auto distance = [&](const Sight& s) {
        const Vec2 d = s.centre() - hint->centre();
        return d.x * d.x + d.y * d.y;
    };
    for (const Sight& s : shown)
        if (s.object != hint->object && !isTile(s) && (!cursor || distance(s) < distance(*cursor))) cursor = &s;
    if (!cursor) return {"the hand points at nothing"};

    for (const auto& [key, tiles] : kinds) {
        const std::optional<size_t> start = tileUnder(tiles, cursor->centre());
        if (!start) continue;
        // The goal: another picture, no bigger than a few tiles, standing on this corridor.
        const float side = tiles.front().rect.size.x;
        for (const Sight& s : shown) {
            if (s.object == cursor->object || s.object == hint->object || isTile(s)) continue;
            if (s.rect.size.x > 3 * side || s.rect.size.y > 3 * side) continue;
            const std::optional<size_t> goal = tileUnder(tiles, s.centre());
            if (!goal || *goal == *start) continue;
            const std::vector<size_t> way = route(tiles, *start, *goal);
            if (way.empty()) return {fmt::format("no corridor from the cursor to {}", pictureKey(*s.image))};
            std::vector<Vec2> points{screenPoint(engine, cursor->centre())};
            for (size_t i = 1; i < way.size(); ++i) points.push_back(screenPoint(engine, tiles[way[i]].centre()));
            dragPath(engine, points, kMovesPerTile);
            frames(engine, kSettleFrames);
            return {};
        }
        return {"no goal on the cursor's corridor"};
    }
    return {"the cursor stands on no corridor"};
}

}  // namespace

PB_REGISTER_SOLVER("maze", solveMaze);

}  // namespace pb::test
