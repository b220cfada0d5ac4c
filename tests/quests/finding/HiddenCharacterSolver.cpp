// The hidden character as a child finds it: the instruction names it (the crab of the Little
// Mermaid, the mouse of Cinderella), so the child looks for it in the picture and taps a part of
// it that nothing drawn in front of it covers.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kSamples = 9;
constexpr float kInner = 0.7f;  // of the character's rect, where its picture is solid

bool isHidden(const Sight& s) {
    const std::string key = pictureKey(*s.image);
    return key.find("\\ch_crab.") != std::string::npos || key.find("\\ch_mouse") != std::string::npos;
}

// The point of the character nearest its centre that nothing drawn after it covers.
std::optional<Vec2> inSight(const std::vector<Sight>& shown, size_t who) {
    const Rect r = shown[who].rect;
    std::optional<Vec2> best;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const Vec2 p = r.center() + Vec2{(float(i) / (kSamples - 1) - 0.5f) * kInner * r.size.x,
                                             (float(j) / (kSamples - 1) - 0.5f) * kInner * r.size.y};
            const bool covered = std::any_of(shown.begin() + long(who) + 1, shown.end(),
                                             [&](const Sight& s) { return s.rect.contains(p); });
            if (!covered && (!best || (p - r.center()).length() < (*best - r.center()).length())) best = p;
        }
    return best;
}

SolveResult solveHiddenCharacter(Engine& engine, Object& root) {
    const std::vector<Sight> shown = visibleImages(root);
    const auto who = std::find_if(shown.begin(), shown.end(), isHidden);
    if (who == shown.end()) return {"no crab or mouse in the picture"};
    const std::optional<Vec2> at = inSight(shown, size_t(who - shown.begin()));
    if (!at) return {fmt::format("{} is covered all over", pictureKey(*who->image))};
    tap(engine, screenPoint(engine, *at));
    seconds(engine, 0.3f);
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("hiddencharacter", solveHiddenCharacter);

}  // namespace pb::test
