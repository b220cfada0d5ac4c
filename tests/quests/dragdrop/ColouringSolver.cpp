// The colouring picture as a child paints it by numbers: every number shows twice, once on a
// paint blob of the palette (to the left of the picture) and once on a part of the picture. For
// each number the child taps the blob, then the part's number.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/TextLabel.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kSettleFrames = 2;

bool isNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

SolveResult solveColouring(Engine& engine, Object& root) {
    std::map<int, std::vector<Vec2>> seen;
    for (const Sight& s : visibleTexts(root))
        if (isNumber(s.text->text)) seen[std::stoi(s.text->text)].push_back(s.centre());
    if (seen.empty()) return {"no numbers in sight"};
    for (auto& [number, places] : seen) {
        if (places.size() != 2)
            return {fmt::format("number {} shows {} times, not on one blob and one part", number, places.size())};
        std::sort(places.begin(), places.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        tap(engine, screenPoint(engine, places[0]));
        tap(engine, screenPoint(engine, places[1]));
        frames(engine, kSettleFrames);
    }
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("colouring", solveColouring);

}  // namespace pb::test
