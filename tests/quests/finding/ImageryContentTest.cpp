// The shipped imagery templates can be won: the win condition lists the three examples it
// reads, each with exactly one right answer button. A template listing fewer is refused.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "quests/finding/ImageryMechanics.h"
#include "tests/quests/finding/ImageryFixture.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// Turns every way an imagery win condition could be impossible into a line of text, so an empty
// list means the tree passes. The tests compare that list: shipped templates must give none, and a
// built template that lists too few must give exactly the expected line. A tree without any win
// condition also gives an empty list, so the shipped test counts the conditions separately.
std::vector<std::string> faults(const Object& root) {
    std::vector<std::string> out;
    for (auto* win : allBelow<WinningConditionImagery>(root)) {
        const size_t n = size_t(WinningConditionImagery::kExamples);
        if (win->examples.size() < n) out.push_back(fmt::format("{} examples, {} read", win->examples.size(), n));
        // Both bounds matter: a short list is not read past its end, and examples listed beyond
        // the ones read are not checked.
        for (size_t k = 0; k < win->examples.size() && k < n; ++k) {
            const Object* example = win->examples[k].get();
            if (!example) {
                out.push_back(fmt::format("example {} missing", k));
                continue;
            }
            const auto buttons = allBelow<ImageryMechanics>(*example);
            const auto right = std::count_if(buttons.begin(), buttons.end(), [](ImageryMechanics* m) {
                const auto* button = m->object().get<Button>();
                // A button counts once however many of its click calls name the handler; a
                // mechanics object without a Button does not count.
                return button && std::any_of(button->onClick.begin(), button->onClick.end(),
                                             [](const HandlerCall& c) { return c.handler == "CorrectAnswer"; });
            });
            if (right != 1) out.push_back(fmt::format("example {} has {} right answers", k, right));
        }
    }
    return out;
}

TEST_F(ImageryTest, EveryShippedImageryQuestCanBeWon) {
    int checked = 0;
    for (const char* set : {"c_q_(3-4)_eng", "c_q_(3-4)_cro"}) {
        const auto quests = h.engine().resources().loadAll<Template>(std::string("_quest_game_scenes\\") + set);
        // Stops the test here on a wrong count, so that index 8 below is in range.
        ASSERT_EQ(quests.size(), 13u) << set;
        const Object& root = *quests[8]->root;
        EXPECT_EQ(faults(root), std::vector<std::string>{}) << set;
        checked += int(allBelow<WinningConditionImagery>(root).size());
    }
    EXPECT_EQ(checked, 4) << "two variants in each set";
}

TEST_F(ImageryTest, ATemplateReadingMoreExamplesThanItListsIsRefused) {
    EXPECT_TRUE(faults(*h.templ(imageryQuest())->root).empty());
    EXPECT_EQ(faults(*h.templ(imageryQuest(3, 2))->root), std::vector<std::string>{"2 examples, 3 read"});
}

}  // namespace
}  // namespace pb::test
