// The combine-shadow quests as a child solves them: the loose cards are the figures, the dashed
// frames the places to put them. A frame shows the figure's own picture in dark (its shadow), or,
// for the youngest, other things as many as on the figure: a figure goes onto the frame with the
// same pictures, and where no frame has them, onto the one with as many things.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr const char* kFrame = "combineshadows/slot";
constexpr const char* kCard = "combineshadows/card";
constexpr float kSettleSeconds = 0.2f;

bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y;
}

// A picture's key with forward slashes and no extension.
std::string plain(const Image& image) {
    std::string k = pictureKey(image);
    std::replace(k.begin(), k.end(), '\\', '/');
    if (const size_t dot = k.rfind('.'); dot != std::string::npos && dot > k.rfind('/') + 1) k.resize(dot);
    return k;
}

bool is(const Image& image, const char* what) { return plain(image).ends_with(what); }

float area(const Rect& r) { return r.size.x * r.size.y; }

// A card or frame and the things drawn on it: their pictures, as many times as they are there.
struct Holder {
    Object* object;
    Rect rect;
    std::multiset<std::string> things;
};

std::vector<Holder> holders(const std::vector<Sight>& shown, const char* key) {
    std::vector<Holder> out;
    for (const Sight& s : shown) {
        if (!is(*s.image, key)) continue;
        Holder h{s.object, s.rect, {}};
        for (const Sight& t : shown) {
            if (is(*t.image, kFrame) || is(*t.image, kCard) || area(t.rect) * 2 > area(s.rect)) continue;
            if (contains(s.rect, t.centre())) h.things.insert(plain(*t.image));
        }
        if (!h.things.empty()) out.push_back(std::move(h));
    }
    return out;
}

bool lookAlike(const Holder& a, const Holder& b) { return a.things == b.things; }
bool asMany(const Holder& a, const Holder& b) { return a.things.size() == b.things.size(); }

SolveResult solveCombineShadows(Engine& engine, Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    std::vector<Holder> figures = holders(shown, kCard);
    std::vector<Holder> frames = holders(shown, kFrame);
    if (figures.empty() || frames.empty()) return {"no cards with things and frames with things in sight"};
    for (const Holder& f : figures) {
        auto onto = std::find_if(frames.begin(), frames.end(), [&](const Holder& h) { return lookAlike(f, h); });
        if (onto == frames.end())
            onto = std::find_if(frames.begin(), frames.end(), [&](const Holder& h) { return asMany(f, h); });
        if (onto == frames.end()) return {fmt::format("no frame matches a card of {} things", f.things.size())};
        const Vec2 target = screenPoint(engine, onto->rect.center());
        drag(engine, screenPoint(engine, f.rect.center()), target);
        seconds(engine, kSettleSeconds);
        // A card that went in lies exactly on its frame.
        const Rect now = f.object->worldRect();
        if (std::abs(now.center().x - onto->rect.center().x) > 1 ||
            std::abs(now.center().y - onto->rect.center().y) > 1)
            return {fmt::format("a card of {} things would not stay on its frame", f.things.size())};
        frames.erase(onto);
    }
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("combineshadows", solveCombineShadows);

}  // namespace pb::test
