// The shipped sums templates can be won: every example of the piece quest becomes current in
// turn (its threshold counts the gaps before it) and the total is the number of gaps; the
// bubble quest has its six examples, each with a right bubble, and the bubbles of one example
// share one question delay. A template that asks for more than it holds is refused.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "quests/dragdrop/BubbleMathMechanic.h"
#include "quests/dragdrop/MathSlotDrop.h"
#include "tests/quests/dragdrop/SumsFixture.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// What keeps the quests under `root` from being won; empty when nothing does.
std::vector<std::string> faults(const Object& root) {
    std::vector<std::string> out;
    for (auto* win : allBelow<WinningConditionMathFourFive>(root)) {
        int reached = 0;
        for (size_t k = 0; k < kMathSteps.size(); ++k) {
            const Object* example = k < win->Examples.size() ? win->Examples[k].get() : nullptr;
            if (!example) {
                out.push_back(fmt::format("example {} missing", k));
                continue;
            }
            if (win->*kMathSteps[k].threshold != reached)
                out.push_back(fmt::format("example {} waits for {} answers, {} come before it", k,
                                          win->*kMathSteps[k].threshold, reached));
            reached += int(allBelow<MathSlot>(*example).size());
        }
        if (win->recquredTotalCorrectAnswers != reached)
            out.push_back(fmt::format("{} answers required, {} gaps", win->recquredTotalCorrectAnswers, reached));
    }
    for (auto* win : allBelow<WinningConditionMathThreeFour>(root)) {
        if (win->Examples.size() < size_t(WinningConditionMathThreeFour::kExamples))
            out.push_back(fmt::format("{} examples, 6 required", win->Examples.size()));
        for (size_t k = 0; k < win->Examples.size(); ++k) {
            const Object* example = win->Examples[k].get();
            if (!example) continue;
            const auto bubbles = allBelow<BubbleMathMechanic>(*example);
            const bool right = std::any_of(bubbles.begin(), bubbles.end(), [](BubbleMathMechanic* b) {
                const auto* button = b->object().get<Button>();
                return button && std::any_of(button->onClick.begin(), button->onClick.end(),
                                             [](const HandlerCall& c) { return c.handler == "CorrectAnswer"; });
            });
            if (!right) out.push_back(fmt::format("example {} has no right bubble", k));
            for (auto* b : bubbles)
                if (b->exampleVODelay != bubbles.front()->exampleVODelay)
                    out.push_back(fmt::format("example {}: bubbles with different question delays", k));
        }
    }
    return out;
}

struct SumsContentTest : SumsTest {};

TEST_F(SumsContentTest, EveryShippedSumsQuestCanBeWon) {
    int checked = 0;
    for (const char* set : {"lm_q_(3-4)_eng", "lm_q_(5-7)_eng", "c_q_(3-4)_eng"}) {
        const auto quests = h.engine().resources().loadAll<Template>(std::string("_quest_game_scenes\\") + set);
        ASSERT_EQ(quests.size(), 13u) << set;
        const Object& root = *quests[6]->root;
        EXPECT_EQ(faults(root), std::vector<std::string>{}) << set;
        checked += int(allBelow<WinningConditionMathFourFive>(root).size() +
                       allBelow<WinningConditionMathThreeFour>(root).size());
    }
    EXPECT_EQ(checked, 12) << "four variants in each set";
}

TEST_F(SumsContentTest, ATemplateAskingForMoreAnswersThanItHasGapsIsRefused) {
    auto ok = h.templ(pieceQuest({}));
    EXPECT_TRUE(faults(*ok->root).empty());
    auto tooMany = h.templ(pieceQuest({.total = 10}));
    EXPECT_EQ(faults(*tooMany->root), std::vector<std::string>{"10 answers required, 9 gaps"});
    auto unreachable = h.templ(pieceQuest({.thresholds = {0, 1, 3, 4, 5, 6, 7, 8}}));
    EXPECT_FALSE(faults(*unreachable->root).empty());
}

}  // namespace
}  // namespace pb::test
