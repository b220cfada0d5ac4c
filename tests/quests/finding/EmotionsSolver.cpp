// The recognise-emotions quest as a child plays it: look at the big face, see how it feels (its
// picture), tap the answer face that feels the same, and wait for the next face. Done when the
// face stays after a right answer (the last example) or the quest is gone.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMaxTurns = 30;
constexpr std::string_view kAnswer = "\\btn_";

// The feeling a face shows: the last word of its picture's name.
std::string feeling(const Sight& s) {
    const std::string key = pictureKey(*s.image);
    return key.substr(key.rfind('_') + 1);
}

bool isAnswer(const Sight& s) { return pictureKey(*s.image).find(kAnswer) != std::string::npos; }
bool isFace(const Sight& s) {
    const std::string key = pictureKey(*s.image);
    return key.rfind("_quests\\emotions\\", 0) == 0 && !isAnswer(s) && key.find("backdrop") == std::string::npos;
}

SolveResult solveEmotions(Engine& engine, Object& root) {
    const Object* lastFace = nullptr;
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const std::vector<Sight> shown = visibleImages(root);
        const auto face = std::find_if(shown.begin(), shown.end(), isFace);
        if (face == shown.end()) return turn > 0 ? SolveResult{} : SolveResult{"no face to look at"};
        // The same face after a right answer: the last one, and the win comes by itself.
        if (face->object == lastFace) return {};
        const auto right = std::find_if(shown.begin(), shown.end(),
                                        [&](const Sight& s) { return isAnswer(s) && feeling(s) == feeling(*face); });
        if (right == shown.end()) return {fmt::format("no answer feels {}", feeling(*face))};
        tap(engine, *right->object);
        lastFace = face->object;
        // The word, the praise and the next face; longer words take longer.
        for (int wait = 0; wait < 10; ++wait) {
            seconds(engine, 1);
            const std::vector<Sight> now = visibleImages(root);
            const auto next = std::find_if(now.begin(), now.end(), isFace);
            if (next == now.end() || next->object != lastFace) break;
        }
        // A moment to see whether the quest is over.
        seconds(engine, 2);
    }
    return {"the faces never ran out"};
}

}  // namespace

PB_REGISTER_SOLVER("emotions", solveEmotions);

}  // namespace pb::test
