// Find the differences as a child solves it: two pictures of the same size side by side, the
// things on them compared place by place. A thing on the right that the left does not show at
// the same place, in the same size and colour, is a change, and the child taps it; a thing on
// the left with nothing like it on the right (no same thing elsewhere, nor recoloured) went
// missing, and the child taps its place on the right picture.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr float kSame = 0.005f;  // places and sizes, in parts of the picture's size
constexpr float kSameColour = 0.02f;
constexpr float kAfterTap = 0.3f;

float area(const Rect& r) { return r.size.x * r.size.y; }

bool near(Vec2 a, Vec2 b, float d) { return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d; }

bool sameColour(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) <= kSameColour && std::abs(a.g - b.g) <= kSameColour &&
           std::abs(a.b - b.b) <= kSameColour && std::abs(a.a - b.a) <= kSameColour;
}

struct Thing {
    std::string key;
    Vec2 place;  // from the picture's centre, in parts of its size
    Vec2 size;   // in parts of the picture's size
    Color colour;
    Vec2 centre;  // world
    bool matched = false;
};

struct Pair {
    Rect left, right;
};

int inside(const std::vector<Sight>& shown, const Rect& r) {
    int n = 0;
    for (const Sight& s : shown)
        if (area(s.rect) < area(r) && r.contains(s.centre())) ++n;
    return n;
}

// The two pictures: the smallest pair of the same picture and size side by side, each holding
// a few things.
std::optional<Pair> findPictures(const std::vector<Sight>& shown) {
    std::optional<Pair> best;
    for (const Sight& a : shown)
        for (const Sight& b : shown) {
            if (pictureKey(*a.image) != pictureKey(*b.image) || a.centre().x >= b.centre().x) continue;
            const float d = kSame * a.rect.size.x;
            if (!near(a.rect.size, b.rect.size, d) || std::abs(a.centre().y - b.centre().y) > d) continue;
            if (a.rect.max().x > b.rect.min.x) continue;
            if (inside(shown, a.rect) < 3 || inside(shown, b.rect) < 3) continue;
            if (!best || area(a.rect) < area(best->left)) best = Pair{a.rect, b.rect};
        }
    return best;
}

std::vector<Thing> thingsOn(const std::vector<Sight>& shown, const Rect& picture) {
    std::vector<Thing> out;
    for (const Sight& s : shown) {
        if (area(s.rect) >= area(picture) / 4 || !picture.contains(s.centre())) continue;
        const Vec2 off = s.centre() - picture.center();
        out.push_back({pictureKey(*s.image),
                       {off.x / picture.size.x, off.y / picture.size.y},
                       {s.rect.size.x / picture.size.x, s.rect.size.y / picture.size.y},
                       s.image->color,
                       s.centre()});
    }
    return out;
}

bool alike(const Thing& a, const Thing& b) { return a.key == b.key && near(a.size, b.size, kSame); }

SolveResult solveDifferences(Engine& engine, Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    const std::optional<Pair> pictures = findPictures(shown);
    if (!pictures) return {"no two pictures side by side in sight"};
    std::vector<Thing> left = thingsOn(shown, pictures->left), right = thingsOn(shown, pictures->right);
    for (Thing& r : right)
        for (Thing& l : left)
            if (!l.matched && alike(l, r) && near(l.place, r.place, kSame) && sameColour(l.colour, r.colour)) {
                l.matched = r.matched = true;
                break;
            }
    std::vector<Vec2> taps;
    for (Thing& r : right) {
        if (r.matched) continue;
        taps.push_back(r.centre);
        // Moved or recoloured: the left one is the same change.
        for (Thing& l : left)
            if (!l.matched && alike(l, r)) {
                l.matched = true;
                break;
            }
    }
    for (const Thing& l : left)
        if (!l.matched)
            taps.push_back(pictures->right.center() +
                           Vec2{l.place.x * pictures->right.size.x, l.place.y * pictures->right.size.y});
    if (taps.empty()) return {"the two pictures look the same"};
    for (Vec2 p : taps) {
        tap(engine, screenPoint(engine, p));
        seconds(engine, kAfterTap);
    }
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("differences", solveDifferences);

}  // namespace pb::test
