// The memory pairs as a child plays them: the cards are the many pictures of one kind and size
// laid out at the start (their backs); a card is turned by tapping it, and what it shows once
// turned (the smallest picture on it) is remembered. A known pair is turned at once; otherwise
// an unknown card is turned, then its partner if it was seen before, else another unknown one.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

// A half turn takes 8 frames at 25 degrees a frame.
constexpr int kTurnFrames = 10;

float area(const Rect& r) { return r.size.x * r.size.y; }

bool sameSize(const Rect& a, const Rect& b) {
    return std::abs(a.size.x - b.size.x) < 0.5f && std::abs(a.size.y - b.size.y) < 0.5f;
}

// The card backs: the largest group of one picture drawn at one size, four or more of them.
std::vector<Rect> findCards(Object& root) {
    std::vector<Rect> best;
    std::map<std::string, std::vector<Rect>> byLook;
    for (const Sight& s : visibleImages(root)) {
        const std::string key = pictureKey(*s.image);
        if (key.empty()) continue;
        auto& group = byLook[key];
        if (!group.empty() && !sameSize(group.front(), s.rect)) continue;
        group.push_back(s.rect);
    }
    for (auto& [key, group] : byLook)
        if (group.size() >= 4 && group.size() % 2 == 0 && group.size() > best.size()) best = group;
    std::sort(best.begin(), best.end(), [](const Rect& a, const Rect& b) {
        return a.min.y != b.min.y ? a.min.y > b.min.y : a.min.x < b.min.x;
    });
    return best;
}

struct Player {
    Engine& engine;
    Object& root;
    std::vector<Rect> cards;
    std::map<int, std::string> seen;
    std::vector<bool> done;

    // Turns card i and says what it shows, if it shows a picture.
    std::optional<std::string> turn(int i) {
        const Rect& card = cards[size_t(i)];
        tap(engine, screenPoint(engine, card.center()));
        frames(engine, kTurnFrames);
        std::optional<Sight> picture;
        for (const Sight& s : visibleImages(root))
            if (card.contains(s.centre()) && area(s.rect) < 0.8f * area(card) && !pictureKey(*s.image).empty() &&
                (!picture || area(s.rect) < area(picture->rect)))
                picture = s;
        if (!picture) return std::nullopt;
        seen[i] = pictureKey(*picture->image);
        return seen[i];
    }
    // Another card not yet matched that showed `key`.
    std::optional<int> partner(int i, const std::string& key) const {
        for (const auto& [j, k] : seen)
            if (j != i && !done[size_t(j)] && k == key) return j;
        return std::nullopt;
    }
    std::optional<int> unknown(int except = -1) const {
        for (int i = 0; i < int(cards.size()); ++i)
            if (i != except && !done[size_t(i)] && !seen.contains(i)) return i;
        return std::nullopt;
    }
    bool allDone() const { return std::all_of(done.begin(), done.end(), [](bool d) { return d; }); }
    void matched(int a, int b) { done[size_t(a)] = done[size_t(b)] = true; }
};

SolveResult solvePairs(Engine& engine, Object& root) {
    Player p{engine, root, findCards(root), {}, {}};
    if (p.cards.empty()) return {"no face-down cards in sight"};
    p.done.assign(p.cards.size(), false);
    for (size_t round = 0; !p.allDone(); ++round) {
        if (round > 4 * p.cards.size()) return {"the cards never all matched"};
        // A pair already seen: turn both.
        std::optional<std::pair<int, int>> known;
        for (const auto& [i, key] : p.seen)
            if (!p.done[size_t(i)])
                if (auto j = p.partner(i, key)) known = std::pair{i, *j};
        if (known) {
            p.turn(known->first);
            p.turn(known->second);
            p.matched(known->first, known->second);
            continue;
        }
        const std::optional<int> a = p.unknown();
        if (!a) return {"every card seen, yet some never matched"};
        const std::optional<std::string> first = p.turn(*a);
        if (!first) return {"a turned card showed no picture"};
        if (auto b = p.partner(*a, *first)) {
            p.turn(*b);
            p.matched(*a, *b);
            continue;
        }
        const std::optional<int> c = p.unknown(*a);
        if (!c) return {"a picture without its partner"};
        const std::optional<std::string> second = p.turn(*c);
        if (!second) return {"a turned card showed no picture"};
        if (*second == *first) p.matched(*a, *c);
    }
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("pairs", solvePairs);

}  // namespace pb::test
