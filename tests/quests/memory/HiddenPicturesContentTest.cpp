// The shipped hidden pictures templates can be won: seven pictures, each under a cover whose
// button uncovers that cover, seven spoken names and both prompts, and more pictures than the
// finds a win needs. A template listing fewer pictures than it reads is refused.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "tests/quests/memory/HiddenPicturesFixture.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// Gathers every problem as its own line instead of stopping at the first, so an empty result means
// nothing was found wrong. It is also empty when the tree holds no such component, so a caller
// that needs one must count them itself. Pass `withClips` as false for the fixture's templates,
// whose clips are set only on the running copy.
std::vector<std::string> faults(const Object& root, bool withClips) {
    std::vector<std::string> out;
    for (auto* q : allBelow<Hidden>(root)) {
        const size_t n = Hidden::kPictures;
        if (q->objectsToGuess.size() < n || q->coversForObjects.size() < n)
            out.push_back(fmt::format("{} pictures and {} covers, {} read", q->objectsToGuess.size(),
                                      q->coversForObjects.size(), n));
        // Prompt 0 answers a wrong press and prompt 1 a right one, so both must be present.
        if (withClips && (q->objectVONames.size() < n || q->guessingPromptsSFX.size() < 2))
            out.push_back(
                fmt::format("{} names and {} prompts", q->objectVONames.size(), q->guessingPromptsSFX.size()));
        static_assert(Hidden::kFindsToWin <= Hidden::kPictures);
        // The bound stops at the shorter of the cover list and the seven places. With 6 covers
        // listed, k runs from 0 to 5 and the shortage is reported once, by the count above.
        for (size_t k = 0; k < q->coversForObjects.size() && k < n; ++k) {
            const WidgetGroup* cover = q->coversForObjects[k].get();
            const Button* button = cover ? cover->object().get<Button>() : nullptr;
            // The number in the handler must match the cover's place in the list: cover 2 has to
            // call UncoverObject2, or pressing it would open another cover.
            const std::string handler = fmt::format("UncoverObject{}", k);
            if (!button || std::none_of(button->onClick.begin(), button->onClick.end(),
                                        [&](const HandlerCall& c) { return c.handler == handler; }))
                out.push_back(fmt::format("cover {} does not call {}", k, handler));
            if (!q->objectsToGuess[k].get()) out.push_back(fmt::format("picture {} missing", k));
        }
        if (withClips)
            for (const auto& clip : q->objectVONames)
                if (!clip || clip->length <= 0)
                    out.push_back(fmt::format("a silent name: {}", clip ? clip->key : "none"));
    }
    return out;
}

struct HiddenPicturesContentTest : ::testing::Test {
    Harness h{contentOptions()};
};

TEST_F(HiddenPicturesContentTest, EveryShippedHiddenPicturesQuestCanBeWon) {
    int checked = 0;
    for (const char* set : {"c_q_(3-4)_eng", "c_q_(3-4)_cro"}) {
        const auto quests = h.engine().resources().loadAll<Template>(std::string("_quest_game_scenes\\") + set);
        ASSERT_EQ(quests.size(), 13u) << set;
        // The size assertion above has to stay fatal, because this index relies on it.
        const Object& root = *quests[1]->root;
        EXPECT_EQ(faults(root, true), std::vector<std::string>{}) << set;
        checked += int(allBelow<Hidden>(root).size());
    }
    // Guards against a pass with nothing examined: each set must contribute one component.
    EXPECT_EQ(checked, 2) << "one variant, for ages 5-7 and 7+, in each set";
}

TEST_F(HiddenPicturesContentTest, ATemplateListingFewerPicturesThanItReadsIsRefused) {
    EXPECT_TRUE(faults(*h.templ(hiddenPicturesQuest())->root, false).empty());
    // The button of each of the six listed covers is still wired correctly, so the count is the
    // only line expected.
    EXPECT_EQ(faults(*h.templ(hiddenPicturesQuest(7, 6))->root, false),
              std::vector<std::string>{"6 pictures and 6 covers, 7 read"});
}

}  // namespace
}  // namespace pb::test
