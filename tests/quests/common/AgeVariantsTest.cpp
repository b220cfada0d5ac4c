// The age-variant chooser of a quest template and the seam through which quests report a win.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "quests/common/AgeVariants.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"
#include "story/QuestSeam.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"

namespace pb::test {
namespace {

// Ages 4-5 and 5-7 share one variant; every variant is authored inactive.
constexpr const char* kQuest = R"({"objects": [{"id": "quest", "name": "Quest", "tag": "GameSceneCanvas",
  "components": [{"type": "AgeVariants", "fields": {"threeFour": {"ref": "small"}, "fourFive": {"ref": "middle"},
                                                     "fiveSeven": {"ref": "middle"}, "sevenPlus": {"ref": "big"}}}],
  "children": [{"id": "small", "name": "Small", "active": false},
               {"id": "middle", "name": "Middle", "active": false},
               {"id": "big", "name": "Big", "active": false}]}]})";

struct AgeVariantsTest : ::testing::Test {
    Harness h;
    // Runs after the harness member is constructed and before each test body, so an age index left
    // by an earlier test is not carried in.
    void SetUp() override { resetGlobalState(); }

    // The one variant a copy shows, by name ("" for none, "two" for more than one).
    std::string shownIn(const Object& copy) {
        std::string shown;
        for (const auto& child : copy.children())
            if (child->activeInHierarchy()) shown = shown.empty() ? child->name() : "two";
        return shown;
    }
};

TEST_F(AgeVariantsTest, TheCopyShowsTheVariantOfTheAgeGroupAndTheYoungestForAnyOtherValue) {
    const auto quest = h.templ(kQuest);
    // Groups 2 and 3 both expect Middle because the template points both fields at it. The values
    // 0, 9 and -1 lie outside 1 to 4 and expect the youngest variant.
    const std::pair<int, const char*> cases[] = {{1, "Small"}, {2, "Middle"}, {3, "Middle"}, {4, "Big"},
                                                 {0, "Small"}, {9, "Small"}, {-1, "Small"}};
    for (const auto& [age, expected] : cases) {
        SCOPED_TRACE("age index " + std::to_string(age));
        // Set before the copy is made, since the copy is checked straight after instantiating,
        // with no frame in between.
        UIManager::ageIndex = age;
        Object* copy = h.world().instantiate(*quest->root);
        EXPECT_EQ(shownIn(*copy), expected);
        // Lookups see the chosen variant only.
        EXPECT_NE(h.world().find(expected), nullptr);
        // The old copy goes and a frame passes before the next case. Groups 2 and 3 expect the
        // same name, so a leftover Middle could satisfy the lookup by itself.
        h.world().destroy(copy);
        h.frames(1);
    }
    // The template itself keeps every variant off.
    EXPECT_EQ(shownIn(*quest->root), "");
}

// Both copies come from one template, so a choice written back into the template by the first
// would show in the second: Small would be active beside Big and the result would be "two".
TEST_F(AgeVariantsTest, PlayingAgainChoosesAgainInTheFreshCopy) {
    const auto quest = h.templ(kQuest);
    UIManager::ageIndex = 1;
    Object* first = h.world().instantiate(*quest->root);
    EXPECT_EQ(shownIn(*first), "Small");
    h.world().destroy(first);
    UIManager::ageIndex = 4;
    EXPECT_EQ(shownIn(*h.world().instantiate(*quest->root)), "Big");
}

// Group 3 is a valid value whose field is unset, unlike the out-of-range values above: it must not
// fall back to the youngest, though threeFour is set.
TEST_F(AgeVariantsTest, AnAgeGroupWithoutAVariantShowsNothing) {
    const auto quest = h.templ(R"({"objects": [{"name": "Quest", "components": [{"type": "AgeVariants",
        "fields": {"threeFour": {"ref": "small"}}}], "children": [{"id": "small", "name": "Small", "active": false}]}]})");
    UIManager::ageIndex = 3;
    EXPECT_EQ(shownIn(*h.world().instantiate(*quest->root)), "");
}

TEST(QuestSeam, AWinIsReportedOnTheStoryControllerOnly) {
    resetGlobalState();
    Harness h;
    h.scene(R"({"objects": [{"name": "FlipPagesBook", "components": [{"type": "FadeControl"}]},
                            {"name": "Elsewhere"}]})");
    Object* book = quest::findStoryController(h.world());
    // Fatal on failure, because the lines below dereference the book.
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(quest::winReported(book));
    EXPECT_TRUE(quest::reportWin(book));
    // Reads the flag on the component itself, so the test does not rest on reportWin and
    // winReported agreeing with each other.
    EXPECT_TRUE(book->get<FadeControl>()->isWinConditionSet);
    EXPECT_TRUE(quest::winReported(book));
    // Nothing to report to: no crash, no flag.
    EXPECT_FALSE(quest::reportWin(nullptr));
    // An existing object without the story component is refused just as null is.
    EXPECT_FALSE(quest::reportWin(&h.get("Elsewhere")));
}

TEST(QuestSeam, TheChildsNameIsTrimmedOrTheFallback) {
    resetGlobalState();
    EXPECT_EQ(quest::childName(), "DummyName");
    UIManager::pName = "  Ana  ";
    EXPECT_EQ(quest::childName(), "Ana");
    UIManager::pName = "";
    EXPECT_EQ(quest::childName(), "");
    // The name is static and would otherwise reach later tests in the same process.
    resetGlobalState();
}

}  // namespace
}  // namespace pb::test
