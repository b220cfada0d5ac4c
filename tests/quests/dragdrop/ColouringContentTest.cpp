// The shipped colouring pictures: every variant of page 28 can be won (each part it reads has
// its picture, outline and tap component, each swatch its picture and the button of its
// number), and its brush takes no taps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quests/common/AgeVariants.h"
#include "quests/dragdrop/GetBrushColor.h"
#include "quests/dragdrop/MoveBrushWithMouse.h"
#include "tests/support/Harness.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// Loads each shipped picture set and checks, without playing it, that the variants for ages 1 to 4
// hold what a win needs. Every subfolder of the scenes folder counts as a set, and its entry 05
// supplies the chooser that picks the variants. Whichever win condition a variant carries is
// flattened into a list of swatches and a list of parts, with index k standing for number k + 1 in
// both, so the same checks serve all three kinds. Last, the brush's object tree is walked for
// anything that could catch a tap.
struct Board {
    std::vector<Object*> swatches, parts;
    std::string suffix;
};

// The swatches and parts a variant's win condition reads, in order.
std::optional<Board> boardOf(const Object& variant) {
    // This win condition has field names of its own, so it is read separately and sets the suffix
    // that the other two leave empty.
    if (auto* w = variant.get<WinningConditionColorThreeFour>())
        return Board{{w->refColorObj1ThreeFour.get(), w->refColorObj2ThreeFour.get(), w->refColorObj3ThreeFour.get()},
                     {w->picturePartColorObj1ThreeFour.get(), w->picturePartColorObj2ThreeFour.get(),
                      w->picturePartColorObj3ThreeFour.get()},
                     "ThreeFour"};
    // n starts at this type's count and is replaced only when the component is absent, so w and n
    // describe the same type.
    const WinningConditionColor* w = variant.get<WinningConditionColorFourFive>();
    int n = WinningConditionColorFourFive::kParts;
    if (!w) {
        w = variant.get<WinningConditionColorFiveSevenPlus>();
        n = WinningConditionColorFiveSevenPlus::kParts;
    }
    if (!w) return std::nullopt;
    Board b;
    for (int k = 0; k < n; ++k) {
        // The tables hold pointers to members, applied to w. A null reference is kept rather than
        // skipped, so both lists stay in step and the caller can report the number at fault.
        b.swatches.push_back((w->*kSwatchFields[size_t(k)]).get());
        b.parts.push_back((w->*kPartFields[size_t(k)]).get());
    }
    return b;
}

void expectNothingTakesTaps(const Object& o) {
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            EXPECT_FALSE(g->raycastTarget) << o.name();
        }
        // A collider fails the check even when disabled, since only its presence is tested.
        EXPECT_EQ(dynamic_cast<const Collider2D*>(c.get()), nullptr) << o.name();
    }
    for (const auto& child : o.children()) expectNothingTakesTaps(*child);
}

TEST(ColouringContent, EveryVariantCanBeWonAndItsBrushTakesNoTaps) {
    Harness h(contentOptions());
    const auto folder = h.engine().resources().resolve("_quest_game_scenes");
    ASSERT_TRUE(folder);
    std::vector<std::string> sets;
    for (const auto& e : std::filesystem::directory_iterator(*folder))
        if (e.is_directory()) sets.push_back(e.path().filename().string());
    // With no sets the loop below would check nothing and the test would pass.
    ASSERT_FALSE(sets.empty());
    for (const std::string& set : sets) {
        const auto quest = h.engine().resources().load<Template>(fmt::format("_quest_game_scenes\\{}\\05", set));
        ASSERT_TRUE(quest && quest->root) << set;
        const auto* chooser = quest->root->get<AgeVariants>();
        ASSERT_TRUE(chooser) << set;
        for (int age = 1; age <= 4; ++age) {
            const Object* variant = chooser->variantFor(age);
            ASSERT_TRUE(variant) << set << " age " << age;
            SCOPED_TRACE(fmt::format("{} age {}", set, age));
            const auto board = boardOf(*variant);
            ASSERT_TRUE(board) << "no colouring win condition";
            const size_t n = board->parts.size();
            EXPECT_EQ(n, age == 1 ? 3u : age == 2 ? 6u : 10u);
            for (size_t k = 0; k < n; ++k) {
                SCOPED_TRACE(fmt::format("number {}", k + 1));
                Object* swatch = board->swatches[k];
                Object* part = board->parts[k];
                // The asserts in this loop stop the test before a missing object or component is
                // dereferenced, so one failure also ends the checks of later numbers, ages and
                // sets.
                ASSERT_TRUE(swatch && part);
                ASSERT_TRUE(swatch->get<Image>() && part->get<Image>());
                auto* button = swatch->get<Button>();
                ASSERT_TRUE(button && button->onClick.size() == 1);
                // Handler numbers start at 1: k = 0 on a ThreeFour board expects
                // setBrushColor1ThreeFour, k = 9 on a ten-part board setBrushColor10.
                EXPECT_EQ(button->onClick[0].handler, fmt::format("setBrushColor{}{}", k + 1, board->suffix));
                EXPECT_EQ(button->onClick[0].target.get(), variant);
                auto* outline = part->get<PolygonCollider2D>();
                ASSERT_TRUE(outline);
                EXPECT_GE(outline->points.size(), 3u);
                auto* tap = part->get<PicturePart>();
                ASSERT_TRUE(tap);
                EXPECT_EQ(tap->referenceColor.get(), variant);
                // A swatch that matched its part from the start would need no tap.
                for (size_t j = 0; j < k; ++j)
                    EXPECT_FALSE(swatch->get<Image>()->color == board->swatches[j]->get<Image>()->color);
                EXPECT_FALSE(swatch->get<Image>()->color == part->get<Image>()->color);
            }
            const auto* brush = variant->getInChildren<MoveBrushWithMouse>();
            ASSERT_TRUE(brush && brush->movinBrush.get());
            // The walk starts at the object movinBrush refers to, which need not be the one
            // carrying the component.
            expectNothingTakesTaps(*brush->movinBrush.get());
        }
    }
}

}  // namespace
}  // namespace pb::test
