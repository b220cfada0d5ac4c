// The numbers quest as a child plays it: count the things drawn, tap the button with that number
// written on it, and wait for it to turn green and the next example to come. A button that does
// not turn green was still locked (the question not yet asked): tap it again. The last example
// keeps its green button: the win comes by itself.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMaxTurns = 240;
constexpr float kLook = 0.5f;
// Longer than a green button stays before its example gives way to the next.
constexpr float kLastWait = 4;

bool inside(Vec2 p, const Rect& r) { return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y; }

std::string textOn(const Sight& shape, const std::vector<Sight>& texts) {
    for (const Sight& t : texts)
        if (!t.text->text.empty() && inside(t.centre(), shape.rect)) return t.text->text;
    return "";
}

bool green(const Sight& s) { return s.image->color.g > 0.9f && s.image->color.r < 0.1f; }

SolveResult solveNumbers(Engine& engine, Object& root) {
    const Object* greenButton = nullptr;
    float greenFor = 0;
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const std::vector<Sight> shown = visibleImages(root), texts = visibleTexts(root);
        int things = 0;
        std::vector<Sight> buttons;
        for (const Sight& s : shown) {
            const std::string key = pictureKey(*s.image);
            if (key.rfind("_art\\", 0) == 0) ++things;
            if (key.find("\\button") != std::string::npos) buttons.push_back(s);
        }
        const std::string want = std::to_string(things);
        const auto right =
            std::find_if(buttons.begin(), buttons.end(), [&](const Sight& b) { return textOn(b, texts) == want; });
        if (right == buttons.end()) return {fmt::format("no button shows {}", things)};
        if (green(*right)) {
            greenFor = right->object == greenButton ? greenFor + kLook : 0;
            greenButton = right->object;
            if (greenFor >= kLastWait) return {};
        } else {
            tap(engine, *right->object);
        }
        seconds(engine, kLook);
    }
    return {"the examples never ran out"};
}

}  // namespace

PB_REGISTER_SOLVER("numbers", solveNumbers);

}  // namespace pb::test
