// The colour buckets as a child solves them: every bucket and every loose thing wears a mark
// (a shape on a badge), and a thing goes into the bucket that wears the same mark. Which of the
// things wearing a mark is the bucket: the biggest.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kRounds = 3;              // tries per item before giving up
constexpr float kSettleSeconds = 0.7f;  // an item flies back or fades into its bucket in 0.5 s

float area(const Rect& r) { return r.size.x * r.size.y; }

bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y;
}

// What a mark looks like: its picture and its tint.
std::string signOf(const Image& mark) {
    const Color c = mark.color;
    return fmt::format("{} {:.2f} {:.2f} {:.2f}", pictureKey(mark), c.r, c.g, c.b);
}

struct Group {
    std::vector<Sight> wearers;  // everything that wears the mark
};

// Every picture that has a smaller picture at its middle wears that one as its mark. Pictures as
// large as a quarter of the quest (the backdrop, layers) are ground, not things.
std::map<std::string, Group> look(Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    const float ground = area(root.worldRect()) / 4;
    std::map<std::string, Group> groups;
    for (const Sight& thing : shown) {
        if (area(thing.rect) >= ground) continue;
        const Sight* mark = nullptr;
        for (const Sight& s : shown) {
            if (s.object == thing.object || area(s.rect) * 2 > area(thing.rect)) continue;
            if (!contains(thing.rect, s.centre())) continue;
            // The mark sits in the thing's middle third.
            const Vec2 off = s.centre() - thing.centre();
            if (std::abs(off.x) > thing.rect.size.x / 3 || std::abs(off.y) > thing.rect.size.y / 3) continue;
            if (!mark || area(s.rect) > area(mark->rect)) mark = &s;
        }
        if (mark) groups[signOf(*mark->image)].wearers.push_back(thing);
    }
    return groups;
}

struct Job {
    Object* item;
    Object* bucket;
};

std::vector<Job> jobs(Object& root, std::string& why) {
    std::vector<Job> out;
    for (auto& [sign, g] : look(root)) {
        auto bucket = std::max_element(g.wearers.begin(), g.wearers.end(),
                                       [](const Sight& a, const Sight& b) { return area(a.rect) < area(b.rect); });
        for (const Sight& s : g.wearers)
            if (s.object != bucket->object && area(s.rect) < area(bucket->rect))
                out.push_back({s.object, bucket->object});
    }
    if (out.empty()) why = "no things wearing the mark of a bigger one in sight";
    return out;
}

SolveResult solveBuckets(Engine& engine, Object& root) {
    std::string why;
    std::vector<Job> todo = jobs(root, why);
    if (todo.empty()) return {why};
    const size_t total = todo.size();
    for (int round = 0; round < kRounds && !todo.empty(); ++round) {
        for (const Job& j : todo) {
            if (!isShown(*j.item)) continue;
            drag(engine, screenPoint(engine, *j.item), screenPoint(engine, *j.bucket));
            seconds(engine, kSettleSeconds);
        }
        // What came back out gets another try.
        std::erase_if(todo, [](const Job& j) { return !isShown(*j.item); });
    }
    if (!todo.empty()) return {fmt::format("{} of {} items would not go into their buckets", todo.size(), total)};
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("buckets", solveBuckets);

}  // namespace pb::test
