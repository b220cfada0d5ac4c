// The colour mixing: a drop taken from the paint pot and let go over the target turns it
// violet and is gone; a tap on the pot leaves no drop behind; the template every drop is copied
// from stays as it was; and the mixing board's prompt, buttons and debug label.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/ColorDropGathering.h"
#include "quests/dragdrop/ColorDropReceiving.h"
#include "quests/dragdrop/WinningConditionColorMix.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {
namespace {

using namespace fx;

// Plays two scenes through simulated pointer input and reads the outcome from image colours, log
// lines and the objects in the world. In the first, a press on the pot puts a copy of the drop
// template under the pot, moves carry it along, and a release over the target recolours a separate
// result image. In the second, buttons call the mixing board's methods to load a swatch colour and
// paint a part with it. Both scenes join their objects by id and run one frame before any input.
constexpr Color kBlue{0.2f, 0.4f, 0.9f, 1};

struct ColorMixTest : ::testing::Test {
    Harness h;
    std::shared_ptr<Template> drop;

    void SetUp() override {
        // The receiver sits on Target but recolours Result, which it reaches through
        // referenceColor.
        h.scene(objects({canvas({image("Target")
                                     .at({500, 0})
                                     .size({300, 300})
                                     .with("ColorDropReceiving", {{"referenceColor", refTo("result")}}),
                                 image("Result")
                                     .id("result")
                                     .at({500, 300})
                                     .set("Image", "color", Json::array({kBlue.r, kBlue.g, kBlue.b, kBlue.a})),
                                 widget("PotStand")
                                     .at({-500, -200})
                                     .child(image("Pot")
                                                .id("pot")
                                                .size({200, 200})
                                                .with("ColorDropGathering", {{"canvasColorMix", refTo("canvas")},
                                                                             {"mySelf", refTo("pot")}}))})
                             .id("canvas")}));
        // The template needs a WidgetGroup: the first test reads opacity and raycast blocking from
        // the copy's group without a null check.
        drop = h.templ(objects({image("Drop").size({80, 80}).with("WidgetGroup")}));
        // The template is built apart from the scene's JSON, so it is handed over here, before the
        // first frame and any press.
        h.get("Pot").get<ColorDropGathering>()->colorInstanceDropRed = drop;
        h.frames(1);
    }

    Color result() { return h.get("Result").get<Image>()->color; }
    Object* strayDrop() { return h.world().findWithTag(ColorDropGathering::kDropTag); }
};

TEST_F(ColorMixTest, ADropLetGoOverTheTargetTurnsItViolet) {
    const Vec2 pot = h.screenPoint(h.get("Pot"));
    const Vec2 target = h.screenPoint(h.get("Target"));
    h.press(pot);
    EXPECT_TRUE(h.log().contains("Pointer Down"));
    Object* copy = strayDrop();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &h.get("Pot"));
    const WidgetGroup* group = copy->get<WidgetGroup>();
    EXPECT_FLOAT_EQ(group->alpha, ColorDropGathering::kDropOpacity);
    EXPECT_FALSE(group->blocksRaycasts) << "the target beneath must receive the drop";

    // Eight equal steps: s = 4 is halfway, s = 8 lands on the target itself. Without the cast, s /
    // 8 would be 0 until the last step.
    for (int s = 1; s <= 8; ++s) h.move(pot + (target - pot) * (float(s) / 8));
    EXPECT_NEAR(h.screenPoint(*copy).x, target.x, 1) << "the drop follows the finger";
    // Still blue although the drop is already over the target: the colour may change on the
    // release, not before.
    EXPECT_EQ(result(), kBlue);
    h.release(target);

    EXPECT_EQ(result(), ColorDropReceiving::kViolet);
    EXPECT_TRUE(h.log().contains("Dropped"));
    EXPECT_EQ(strayDrop(), nullptr);
    // Every drop is copied from the template: it keeps its own look.
    const WidgetGroup* original = drop->root->get<WidgetGroup>();
    // A press that faded the template instead of its copy would show up here.
    EXPECT_FLOAT_EQ(original->alpha, 1);
    EXPECT_TRUE(original->blocksRaycasts);
}

TEST_F(ColorMixTest, ATapOnThePotOrADropLetGoElsewhereLeavesNoDrop) {
    h.tap("Pot");
    EXPECT_EQ(strayDrop(), nullptr) << "a tap takes no drop out";
    // Only the screen's y changes, so the path stays at the pot's x of -500, while the target
    // spans 350 to 650 and cannot be hit.
    h.dragPath({h.screenPoint(h.get("Pot")), h.screenPoint(h.get("Pot")) + Vec2{0, 200}});
    EXPECT_EQ(strayDrop(), nullptr);
    EXPECT_EQ(result(), kBlue) << "let go over nothing";
    // Has to come before the drag below, whose successful drop logs the same word.
    EXPECT_FALSE(h.log().contains("Dropped"));

    // The next drag still mixes.
    h.drag("Pot", "Target");
    EXPECT_EQ(result(), ColorDropReceiving::kViolet);
    EXPECT_EQ(strayDrop(), nullptr);
}

// The board of the mixing trials: its prompt hidden at the start, swatch and part buttons that
// load and paint, the debug label once part 1 matches swatch 1, and the prompt shown only when
// all ten colours are counted.
TEST(ColorMixBoardTest, ButtonsPaintAndThePromptWaitsForAllTenColours) {
    Harness h;
    const Json red = Json::array({0.9, 0.1, 0.1, 1});
    const Json green = Json::array({0.1, 0.8, 0.2, 1});
    // The swatches are plain images with separate buttons beside them to load their colours. Part1
    // is both a button and, through its id p1, the image that gets painted.
    h.scene(objects({canvas(
        {Obj("Board").id("board").with("WinningConditionColorMix", {{"winPRompt", refTo("prompt")},
                                                                    {"refColorObj1", refTo("s1")},
                                                                    {"refColorObj2", refTo("s2")},
                                                                    {"brushColorObj", refTo("brush")},
                                                                    {"picturePartColorObj1", refTo("p1")},
                                                                    {"winTxtDebug", refTo("debug")}}),
         image("Swatch1").id("s1").at({-600, 300}).set("Image", "color", red),
         image("Swatch2").id("s2").at({-600, 100}).set("Image", "color", green),
         image("Brush").id("brush").at({-600, -300}).set("Image", "raycastTarget", false),
         button("Load1", {-300, 300}, {call("board", "WinningConditionColorMix", "setBrushColor1")}),
         button("Load2", {-300, 100}, {call("board", "WinningConditionColorMix", "setBrushColor2")}),
         button("Part1", {300, 0}, {call("board", "WinningConditionColorMix", "setPicturePartColor1")}).id("p1"),
         button("Check", {300, -300}, {call("board", "WinningConditionColorMix", "CheckIfAllPartsAreColored")}),
         label("Debug", "").id("debug").at({0, -500}), label("Prompt", "Well done").id("prompt").at({0, 500})})}));
    h.frames(1);
    EXPECT_EQ(h.world().find("Prompt"), nullptr) << "hidden when the board first runs";
    auto tint = [&](std::string_view name) { return h.get(name).get<Image>()->color; };

    // Green goes first: the part does take swatch 2's colour, yet the label stays empty because
    // part 1 has to match swatch 1.
    h.tap("Load2");
    h.tap("Part1");
    EXPECT_EQ(tint("Part1"), tint("Swatch2"));
    EXPECT_EQ(h.get("Debug").get<TextLabel>()->text, "");
    h.tap("Load1");
    h.tap("Part1");
    EXPECT_EQ(tint("Part1"), tint("Swatch1"));
    EXPECT_EQ(h.get("Debug").get<TextLabel>()->text, "WIIIIIIIN!");

    h.tap("Check");
    EXPECT_EQ(h.world().find("Prompt"), nullptr) << "fewer than ten colours counted";
    EXPECT_FALSE(h.log().contains("SVe boje su zadovoljene"));
    // The scene has a single part to paint, so the count is set directly to the ten that the check
    // waits for.
    h.get("Board").get<WinningConditionColorMix>()->colorNumberCount = 10;
    h.tap("Check");
    EXPECT_NE(h.world().find("Prompt"), nullptr);
    EXPECT_TRUE(h.log().contains("SVe boje su zadovoljene"));
}

}  // namespace
}  // namespace pb::test
