// The imagery quest as a child plays it: look at the picture in the frame (a scene with one
// thing in it, or a thing's shadow), find the answer card that shows the same thing and tap it,
// then wait for the praise and the next example. A card already turned green means the last
// example is answered: the win comes by itself.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMaxTurns = 12;
constexpr float kLook = 0.25f;
constexpr float kNextExampleLimit = 8;

bool inside(Vec2 p, const Rect& r) { return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y; }
bool isCard(const Sight& s) { return pictureKey(*s.image).find("\\imagery\\card") != std::string::npos; }
bool isStoryArt(const Sight& s) { return pictureKey(*s.image).rfind("_art\\", 0) == 0; }
bool isScene(const Sight& s) { return pictureKey(*s.image).find("\\bg_") != std::string::npos; }

SolveResult solveImagery(Engine& engine, Object& root) {
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const std::vector<Sight> shown = visibleImages(root);
        std::vector<Sight> cards;
        for (const Sight& s : shown)
            if (isCard(s)) cards.push_back(s);
        const auto onACard = [&](const Sight& s) {
            return std::any_of(cards.begin(), cards.end(), [&](const Sight& c) { return inside(s.centre(), c.rect); });
        };
        // The thing in the frame: story art that is neither a scene nor on a card.
        const auto picture = std::find_if(shown.begin(), shown.end(),
                                          [&](const Sight& s) { return isStoryArt(s) && !isScene(s) && !onACard(s); });
        if (picture == shown.end()) return {"no picture in the frame"};
        const std::string wanted = pictureKey(*picture->image);
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const Sight& c) {
            return std::any_of(shown.begin(), shown.end(), [&](const Sight& s) {
                return isStoryArt(s) && inside(s.centre(), c.rect) && pictureKey(*s.image) == wanted;
            });
        });
        if (card == cards.end()) return {fmt::format("no card shows {}", wanted)};
        const Color tint = card->image->color;
        if (tint.g > 0.9f && tint.r < 0.1f) return {};
        tap(engine, *card->object);
        // The card says its word, praises, and the next example comes; after the last one the
        // picture stays, its card green, and the win comes by itself.
        for (float waited = 0; waited < kNextExampleLimit; waited += kLook) {
            seconds(engine, kLook);
            const std::vector<Sight> now = visibleImages(root);
            if (std::none_of(now.begin(), now.end(), [&](const Sight& s) { return pictureKey(*s.image) == wanted; }))
                break;
        }
    }
    return {"the examples never ran out"};
}

}  // namespace

PB_REGISTER_SOLVER("imagery", solveImagery);

}  // namespace pb::test
